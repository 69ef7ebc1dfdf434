// The game in each of its languages, in a real window, read back with
// tesseract and that language's model: the language chosen on the visuals
// screen speaks at once (the screen itself changes), the main menu and the
// first page of HOW TO PLAY read in it, and it is kept: the next start
// speaks it from its first screen. The name entry takes the letters of a
// German or Russian keyboard and offers the language's own on its grid.
//
// What the screens should say comes from the game's own catalogues and
// screens (lang_tr, the screens' text lists), spoken in this process.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/settings.h"
#include "flow/menus/menu_screen.h"
#include "frontend/name_letters.h"
#include "frontend/screen_items.h"
#include "frontend/text_list.h"
#include "hiscore/hiscore.h"
#include "lang/lang.h"
#include "support/hall_table.h"
#include "support/harness.h"
#include "support/ocr.h"
#include "support/screens.h"
#include "support/session.h"

namespace {

using kx::image;
using kx::rgb;

struct language_case {
    const char *name;      // the test's
    int32_t choice;        // MWK_LANGUAGE_*: the language's place in the list of LANGUAGE
    const char *model;     // tesseract's
    const char *key;       // the way to it from SYSTEM (the list wraps), and how many presses
    int presses;
};

const language_case LANGUAGES[] = {
    {"German", 2, "deu", "Right", 2}, {"French", 3, "fra", "Right", 3},
    {"Spanish", 4, "spa", "Left", 3}, {"BrazilianPortuguese", 5, "por", "Left", 2},
    {"Russian", 6, "rus", "Left", 1},
};

// The game's catalogues, looked up in this process in a language of the list.
struct speaking {
    explicit speaking(int32_t choice)
    {
        lang_setup(kx::built_data_dir() + "/locale");
        lang_apply(choice);
    }
    ~speaking() { lang_apply(MWK_LANGUAGE_ENGLISH); }
};


// The menus' letters: white, the cyan title, the red EXIT.
bool menu_ink(const rgb &c) { return kx::bright(c) || kx::cyan(c) || kx::red(c); }

std::string read_main_menu(const std::string &scratch, const image &img, const char *model)
{
    const kx::rect r{kx::view_x(img, -220), kx::view_y(img, 95), kx::view_x(img, 220), kx::view_y(img, -205)};
    return kx::ocr_ink(scratch, img, r, menu_ink, model);
}

// Every text of a list read, each a whole line of its own.
void expect_reads_all(const std::string &read, const zk_text_list &list, const std::string &where)
{
    for (const zk_text_item &item : list)
        EXPECT_TRUE(kx::reads(read, item.text)) << where << ": \"" << item.text << "\" not read in:\n" << read;
}

// The first words of a text (up to `count`).
std::string first_words(const std::string &text, int count)
{
    std::string out;
    int words = 0;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n';
        if (space && ++words == count)
            break;
        out += space ? ' ' : c;
    }
    return out;
}

// The green name of the language chosen, right of LANGUAGE: which pixels it
// lights.
std::vector<bool> choice_ink(const image &img)
{
    const kx::rect r = kx::text_box(img, 100, 120, 150);
    std::vector<bool> lit;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            lit.push_back(kx::green(img.at(x, y)));
    return lit;
}

// The visuals screen at rest with its band on LANGUAGE: on none of its other
// rows (the veil's dark top leaves that band too faint to be told from the
// pattern by itself).
bool band_on_language(const image &img)
{
    if (kx::screen_kind(img) != "performance options")
        return false;
    for (double row : kx::menu_rows("performance options"))
        if (row != 120.0 && kx::band_on(img, row))
            return false;
    return true;
}

void PrintTo(const language_case &c, std::ostream *os) { *os << c.name; }

class Languages : public kx::game_test, public ::testing::WithParamInterface<language_case> {};

// From the main menu: OPTIONS, VISUALS/PERFORMANCE, LANGUAGE, then the
// language, each press seen to change the name shown; the screen then
// speaks it. Back on the main menu, and from there HOW TO PLAY, in it; the
// next start speaks it at once.
TEST_P(Languages, ChosenInTheOptionsItSpeaksAtOnceAndAfterARestart)
{
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    const language_case &c = GetParam();
    kx::game_session game(std::string("language-") + c.name);
    game.start();
    game.to_main_menu();
    game.choose_row("Escape", "main menu", -180);  // EXIT
    game.walk("main menu", "Up", {-130, -80});      // OPTIONS
    game.choose_row("space", "options", -180);       // on BACK
    game.walk("options", "Up", {-130});              // VISUALS/PERFORMANCE
    game.choose_row("space", "performance options", -130);  // on SAVE AND RETURN
    game.walk("performance options", "Up", {-80, -30, 20, 70});
    game.press("Up");
    image img = game.wait_for("the band on LANGUAGE", band_on_language, 10.0);
    for (int n = 1; n <= c.presses; ++n) {
        const std::vector<bool> before = choice_ink(img);
        game.press(c.key);
        img = game.wait_for("language choice " + std::to_string(n), [&before](const image &i) {
            return band_on_language(i) && choice_ink(i) != before;
        }, 10.0);
    }

    // At once, on the visuals screen itself.
    const std::string visuals = game.shot("language choice " + std::to_string(c.presses));
    std::string title, label, name;
    {
        const speaking in(c.choice);
        title = lang_tr("VISUAL/PERFORMANCE OPTIONS");
        label = lang_tr("LANGUAGE");
        name = lang_choice_name(c.choice);
        ASSERT_NE(title, "VISUAL/PERFORMANCE OPTIONS") << "the build makes the catalogues";
    }
    const std::string top = kx::ocr_ink(visuals, img,
                                        {kx::view_x(img, -240), kx::view_y(img, 190), kx::view_x(img, 260),
                                         kx::view_y(img, 105)},
                                        menu_ink, c.model);
    const std::string chosen = kx::ocr_line(visuals, img, kx::backdrop::dark, 100, 120, 150, c.model);
    EXPECT_TRUE(kx::reads(top, title)) << top;
    EXPECT_TRUE(kx::reads(top, label)) << top;
    EXPECT_TRUE(kx::reads(chosen, name)) << chosen;

    // SAVE AND RETURN, the options, the main menu on OPTIONS.
    game.walk("performance options", "Down", {70, 20, -30, -80, -130});
    game.choose_row("space", "options", -130);
    game.choose_row("Escape", "options", -180);
    img = game.choose_row("space", "main menu", -80);
    zk_text_list menu, howto;
    {
        const speaking in(c.choice);
        menu = menu_main_items();
        howto = menu_howto_items(0);
    }
    const std::string menu_read = read_main_menu(game.shot("main menu on -80"), img, c.model);
    expect_reads_all(menu_read, menu, "main menu");

    // HOW TO PLAY, its first page: the title, the heading, the first words.
    game.walk("main menu", "Up", {-30});
    img = game.choose("space", "how to play");
    const std::string page = kx::ocr(game.shot("how to play"), {0, 0, img.width, img.height}, kx::backdrop::dark, 2,
                                     c.model);
    ASSERT_GE(howto.size(), 3u);
    EXPECT_TRUE(kx::reads(page, howto[0].text)) << "the title, \"" << howto[0].text << "\", in:\n" << page;
    EXPECT_TRUE(kx::reads(page, howto[1].text)) << "the heading, \"" << howto[1].text << "\", in:\n" << page;
    const std::string opening = first_words(howto[2].text, 4);
    EXPECT_TRUE(kx::reads(page, opening)) << "\"" << opening << "\" in:\n" << page;
    game.choose_row("Escape", "main menu", -30);
    kx::run_result end = game.quit();
    EXPECT_EQ(end.status, 0) << end.err;
    EXPECT_EQ(kx::config_value(game.box.config(), "Language"), mwk_language_codes[c.choice]) << game.box.config();

    // The next start, with the settings the first one kept: the main menu
    // in the language from the first.
    game.start("");
    img = game.to_main_menu();
    const std::string again = read_main_menu(game.shot("main menu on 20"), img, c.model);
    expect_reads_all(again, menu, "main menu after the restart");
    end = game.quit();
    EXPECT_EQ(end.status, 0) << end.err;
}

INSTANTIATE_TEST_SUITE_P(Each, Languages, ::testing::ValuesIn(LANGUAGES),
                         [](const ::testing::TestParamInfo<language_case> &info) {
                             return std::string(info.param.name);
                         });

// --- The name entry on other keyboards ---

struct keyboard_case {
    const char *name;
    const char *language;  // Language in [System]
    int32_t choice;        // the same, as MWK_LANGUAGE_*
    const char *layout;    // the display's keyboard (setxkbmap)
    // A letter taken from the grid: how to move the ring there from its
    // first key, and its index; then the keys typed (X's names of the keys
    // of that layout).
    std::vector<const char *> to_grid_letter;
    int grid_letter;
    std::vector<const char *> typed;
    const char *name_kept;  // UTF-8, as the hall of fame keeps it
};

// German: Ü from the grid, right of A to Z (Ä Ö Ü ẞ); then ü, ß and o typed,
// in capitals, ß as ẞ: eight bytes, so a last ü is refused. Russian: the grid
// begins with the Cyrillic alphabet, four rows of fifteen, its first key А;
// Cyrillic typed, two bytes a letter: after a digit the field's nine bytes
// are full, and a last Б would be cut, so it is refused.
const keyboard_case KEYBOARDS[] = {
    {"German", "de", 2, "de", {"Down", "Down", "Right", "Right", "Right", "Right", "Right", "Right"}, 28,
     {"udiaeresis", "ssharp", "o", "udiaeresis"}, "\u00DC\u00DC\u1E9EO"},
    {"Russian", "ru", 6, "ru", {}, 0, {"Cyrillic_zhe", "Cyrillic_ya", "Cyrillic_ha", "1", "Cyrillic_be"},
     "\u0410\u0416\u042F\u04251"},
};

// Which key of the grid the ring (red) stands round: the key of the most
// ring pixels about its letter, of those the grid's `keys` centres; -1 on
// another screen or without a ring. (The ring is wider than the keys are
// apart: a key's neighbours see part of it too.)
int ring_key(const image &img, const std::vector<std::pair<float, float>> &keys)
{
    if (kx::screen_kind(img) != "name entry")
        return -1;
    const auto ring = [](const rgb &c) { return c.r >= 150 && c.r - c.g >= 60 && c.r - c.b >= 60; };
    int best = -1, most = 20;
    for (size_t n = 0; n < keys.size(); ++n) {
        const int count = kx::count_pixels(img, kx::text_box(img, keys[n].first, keys[n].second, 25), ring);
        if (count > most) {
            best = static_cast<int>(n);
            most = count;
        }
    }
    return best;
}

void PrintTo(const keyboard_case &c, std::ostream *os) { *os << c.name; }

class Keyboards : public kx::game_test, public ::testing::WithParamInterface<keyboard_case> {};

// Level 1 of the fixture set on easy, the quota missed and the game given
// up: the name entry. Chosen on the grid and typed, the name is entered
// whole, in capitals, and the hall of fame keeps it.
TEST_P(Keyboards, TheNameEntryTakesTheLayoutsLettersAndTheGridOffersTheLanguages)
{
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    const keyboard_case &c = GetParam();
    kx::game_session game(std::string("keyboard-") + c.name);
    game.use_levels({"play/one-match.lvl"});
    kx::in_dir(game.box.dir(), kx::write_low_hall_table);
    const std::string layout = "setxkbmap -display " + game.display().name() + " " + c.layout;
    ASSERT_EQ(std::system(layout.c_str()), 0) << layout;
    game.start(std::string(kx::WINDOWED_CONFIG) + "[System]\nLanguage = " + c.language + "\n");

    game.to_main_menu();
    game.choose_row("space", "new game", -180);  // START: the new-game menu on CANCEL
    game.walk("new game", "Up", {-130, -80, -30});
    game.choose("space", "level start");  // EASY
    game.choose("space", "level play");
    game.type({"space", "Up", "space"});  // three blocks go, one short of the quota
    game.wait_for_screen("tally", 60.0);
    game.choose("Escape", "name entry");

    // The grid as the game lays it out in that language: every letter of
    // the five languages is in the game font.
    std::vector<std::pair<float, float>> keys;
    int32_t columns = 0;
    {
        const speaking in(c.choice);
        zk_name_letters.drawn = [](int) { return true; };
        for (int32_t n = 0; n < zk_name_grid_letters(); ++n)
            keys.emplace_back(zk_name_grid_x(n), zk_name_grid_y(n));
        columns = zk_name_grid_columns();
        zk_name_letters.drawn = nullptr;
    }
    int at = 0;
    game.wait_for("ring on key 0", [&](const image &i) { return ring_key(i, keys) == 0; }, 10.0);
    for (const char *key : c.to_grid_letter) {
        const std::string k = key;
        at += k == "Down" ? columns : k == "Up" ? -columns : k == "Right" ? 1 : -1;
        game.press(key);
        game.wait_for("ring on key " + std::to_string(at), [&](const image &i) { return ring_key(i, keys) == at; },
                      10.0);
    }
    ASSERT_EQ(at, c.grid_letter);
    game.press("space");
    for (const char *key : c.typed)
        game.press(key);
    game.press("Return");
    game.wait_for_menu("hall of fame", -180, kx::MENU_ROWS);
    const kx::run_result end = game.leave_from_the_hall();
    EXPECT_EQ(end.status, 0) << end.err;
    kx::in_dir(game.box.dir(), kx::read_hall_table);
    EXPECT_STREQ(hiscore_entries[2].name, c.name_kept);
}

INSTANTIATE_TEST_SUITE_P(Each, Keyboards, ::testing::ValuesIn(KEYBOARDS),
                         [](const ::testing::TestParamInfo<keyboard_case> &info) {
                             return std::string(info.param.name);
                         });

}  // namespace
