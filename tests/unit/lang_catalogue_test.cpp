// The catalogues the game ships: refused at build time when a message is
// untranslated, fuzzy or missing, or a format lost or gained a conversion;
// every letter they use drawn by the game's font; a catalogue that slipped
// through anyway is read safely.
#include <allegro.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/paths.h"
#include "engine/util.h"
#include "lang/lang.h"
#include "program_state.h"
#include "world/glyph_atlas.h"
#include "world/glyph_font.h"
#include "world/resources.h"

namespace {

namespace fs = std::filesystem;

// The build's own check of a catalogue against a template; true when it
// compiled the catalogue.
bool build_accepts(const std::string &po, const fs::path &mo)
{
    // A file left by an earlier call would satisfy the existence check at the end even when this
    // run compiled nothing.
    fs::remove(mo);
    const std::string command = "cmake -DMSGFMT=msgfmt -DMSGCMP=msgcmp -DPO=" + po +
                                " -DPOT=" KESTRIX_FIXTURES "/po/template.pot -DMO=" + mo.string() +
                                " -P " KESTRIX_SOURCE_DIR "/po/compile.cmake >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: an exit code of 1 arrives as 256 on
    // Linux, so it is unpacked first. A run that ends with 0 but leaves no file still counts as
    // refused.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::exists(mo);
}

TEST(LangCatalogue, TheBuildRefusesABrokenOrIncompleteCatalogue)
{
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const fs::path mo = fs::temp_directory_path() / ("kestrix-catalogue-" + std::to_string(getpid())) / "kestrix.mo";
    // The good catalogue has to pass first: if the tools could not run at all, every refusal below
    // would succeed for the wrong reason.
    EXPECT_TRUE(build_accepts(KESTRIX_FIXTURES "/po/good.po", mo));
    for (const char *bad : {"format-lost", "format-added", "fuzzy", "untranslated", "missing"})
        EXPECT_FALSE(build_accepts(std::string(KESTRIX_FIXTURES "/po/") + bad + ".po", mo))
            << bad << ".po was compiled";
    fs::remove_all(mo.parent_path());
}

TEST(LangCatalogue, ATranslationWithOtherConversionsIsNotUsedAsAFormat)
{
    EXPECT_TRUE(lang_same_conversions("CONTINUES: %d", "VERSUCHE: %d"));
    EXPECT_TRUE(lang_same_conversions("'%s' BACK", "'%s' ZURÜCK"));
    EXPECT_TRUE(lang_same_conversions("Level %02lld", "Niveau %02lld"));
    // "%%" prints a percent sign and takes no argument, so a translation may drop it.
    EXPECT_TRUE(lang_same_conversions("100%% done", "fertig"));
    EXPECT_FALSE(lang_same_conversions("CONTINUES: %d", "VERSUCHE"));
    EXPECT_FALSE(lang_same_conversions("CONTINUES: %d", "VERSUCHE: %d %s"));
    // The length counts as well as the letter: %lld reads a long long from the arguments where %d
    // reads an int.
    EXPECT_FALSE(lang_same_conversions("Level %02lld", "Niveau %02d"));
    EXPECT_FALSE(lang_same_conversions("START", "%s"));
}

// The translations of a catalogue, decoded.
std::vector<std::string> translations(const fs::path &po)
{
    std::ifstream in(po);
    std::vector<std::string> out;
    bool in_msgstr = false;
    for (std::string line; std::getline(in, line);) {
        // The space after the keyword matters: a plural form, "msgstr[0]", does not match and is
        // passed over.
        if (line.compare(0, 7, "msgstr ") == 0) {
            out.emplace_back();
            in_msgstr = true;
            // What remains is the quoted part, so the first line goes through the same decoding as
            // the continuation lines, which begin with a quote.
            line = line.substr(7);
        } else if (line.empty() || line[0] != '"') {
            in_msgstr = false;
            continue;
        }
        if (!in_msgstr || line.size() < 2)
            continue;
        const std::string quoted = line.substr(1, line.size() - 2);
        for (size_t i = 0; i < quoted.size(); ++i) {
            if (quoted[i] == '\\' && i + 1 < quoted.size()) {
                const char c = quoted[++i];
                // Apart from \n and \t, an escaped character stands for itself, which covers \"
                // and \\.
                out.back() += c == 'n' ? '\n' : c == 't' ? '\t' : c;
            } else {
                out.back() += quoted[i];
            }
        }
    }
    return out;
}

// It points the data folder at the build's: the next test finds it as a
// fresh program does.
struct LangCatalogueFont : kx::fresh_state_test {};

TEST_F(LangCatalogueFont, EveryLetterOfEveryLanguageIsInTheGameFont)
{
    // SYSTEM_NONE starts Allegro without a window, so the test needs no display.
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    mwk_paths.data = KESTRIX_BUILT_DATA_DIR;
    DATAFILE *data = zk_load_system_data();
    ASSERT_NE(data, nullptr);
    std::string why;
    FONT *extended = zk_font_with_extra_letters(static_cast<FONT *>(data[0].dat),
                                                {KESTRIX_FONT_FILE, KESTRIX_FONT_PIXELS}, &why);
    ASSERT_NE(extended, nullptr) << why;
    std::unique_ptr<zk_glyph_atlas> atlas(zk_glyph_atlas_layout(extended));
    ASSERT_NE(atlas, nullptr);
    for (const char *language : {"de", "fr", "es", "pt_BR", "ru"}) {
        const fs::path po = fs::path(KESTRIX_SOURCE_DIR "/po") / (std::string(language) + ".po");
        ASSERT_TRUE(fs::exists(po)) << po;
        for (const std::string &text : translations(po)) {
            // Checked before the loop below, which decodes the text character by character and
            // relies on well-formed UTF-8.
            ASSERT_TRUE(mwk_utf8_valid(text.c_str())) << po << ": " << text;
            const char *p = text.c_str();
            for (int c = ugetxc(&p); c != 0; c = ugetxc(&p)) {
                if (c == '\n')
                    continue;
                const zk_glyph *g = zk_glyph_find(atlas.get(), c);
                const bool own = g && (atlas->missing < 0 || g != &atlas->glyphs[atlas->missing]);
                EXPECT_TRUE(own) << language << ": U+" << std::hex << c << " in \"" << text
                                 << "\" is not in the game font";
            }
        }
    }
    // release() gives up ownership, so the unique_ptr does not free the atlas a second time when
    // the test ends.
    zk_glyph_atlas_destroy(atlas.release());
    destroy_font(extended);
    unload_datafile(data);
    allegro_exit();
}

}  // namespace
