// Every screen in the pseudo-language (every text 40 % longer, an accent on
// every letter) laid out in the 640 x 480 space: no text leaves the window
// and none runs into another. Measured with the game's own font, its extra
// letters included, as the screens print it.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "engine/paths.h"
#include "engine/settings.h"
#include "flow/menus/menu_screen.h"
#include "flow/playon.h"
#include "flow/your_games_list.h"
#include "frontend/hud_items.h"
#include "frontend/name_letters.h"
#include "frontend/screen_items.h"
#include "frontend/text.h"
#include "frontend/your_games.h"
#include "frontend_support.h"
#include "game/game.h"
#include "hiscore/hiscore.h"
#include "input/pad_buttons.h"
#include "input/vgamepad.h"
#include "lang/lang.h"
#include "progress/progress.h"
#include "world/glyph_atlas.h"
#include "world/glyph_font.h"
#include "world/resources.h"

namespace {

struct box {
    float left, right, bottom, top;
};

// Where the printer puts a text: its box as the placement flags make it.
box box_of(FONT *font, const zk_text_item &item)
{
    const float L = static_cast<float>(text_length(font, item.text.c_str()));
    const float H = static_cast<float>(text_height(font));
    float x = item.x, y = item.y;
    if (item.flags & TEXT_FX_CENTER) {
        x -= L / 2;
        y += H / 2;
    }
    if (item.flags & TEXT_FX_HCENTER)
        x -= L / 2;
    if (item.flags & TEXT_FX_VCENTER)
        y += H / 2;
    if (item.flags & TEXT_FX_RIGHT)
        x -= L;
    return {x, x + L, y - H, y};
}

bool crosses(const box &a, const box &b)
{
    // A shared edge is no overlap; two units are left to a shadow's offset.
    return a.left < b.right - 1 && b.left < a.right - 1 && a.bottom < b.top - 3 && b.bottom < a.top - 3;
}

class LangLayoutTest : public FrontendTest {
protected:
    DATAFILE *data = nullptr;

    void SetUp() override
    {
        FrontendTest::SetUp();
        mwk_paths.data = KESTRIX_BUILT_DATA_DIR;
        data = zk_load_system_data();
        ASSERT_NE(data, nullptr) << "no " << KESTRIX_BUILT_DATA_DIR << "/system.dat";
        zk_resources.system_data = data;
        std::string why;
        zk_resources.text_font = zk_font_with_extra_letters(static_cast<FONT *>(data[0].dat),
                                                            {KESTRIX_FONT_FILE, KESTRIX_FONT_PIXELS}, &why);
        ASSERT_NE(zk_resources.text_font, nullptr) << why;
        zk_name_letters.drawn = zk_text_font_draws;
    }

    void TearDown() override
    {
        speak("en");
        zk_name_letters.drawn = nullptr;
        if (zk_resources.text_font)
            destroy_font(zk_resources.text_font);
        zk_resources.text_font = nullptr;
        zk_resources.system_data = nullptr;
        if (data)
            unload_datafile(data);
        FrontendTest::TearDown();
    }

    // The language of the system as the environment names it.
    static void speak(const char *language)
    {
        setenv("LANGUAGE", language, 1);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        lang_setup(std::string(KESTRIX_BUILT_DATA_DIR) + "/locale");
        lang_apply(MWK_LANGUAGE_SYSTEM);
    }

    // The English layout of each screen, where the texts of a translation
    // are measured against it: what overlaps there (the tally's CONTINUES
    // over the clock) is the screen's own design, not the translation's.
    // An item by where it is anchored: the same in every language, for all
    // but the lines a translation wraps into.
    using anchor = std::tuple<float, float, int>;
    static anchor anchor_of(const zk_text_item &item) { return {item.x, item.y, item.flags}; }
    std::map<std::string, std::set<std::pair<anchor, anchor>>> english_overlaps;
    bool recording_english = false;

    static std::vector<box> boxes_of(const zk_text_list &list)
    {
        std::vector<box> boxes;
        for (const zk_text_item &item : list)
            boxes.push_back(box_of(zk_text_font(), item));
        return boxes;
    }

    void record_english(const std::string &screen, const zk_text_list &list)
    {
        const std::vector<box> boxes = boxes_of(list);
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (!list[i].text.empty() && !list[j].text.empty() && list[i].text != list[j].text &&
                    crosses(boxes[i], boxes[j]))
                    english_overlaps[screen].insert({anchor_of(list[j]), anchor_of(list[i])});
    }

    // Every text of the list within the window, and none over another
    // (copies of one text, a glow or a halo, lie over each other on purpose;
    // texts that overlap in English too are left to the screen's design).
    void expect_laid_out(const std::string &screen, const zk_text_list &list)
    {
        if (recording_english) {
            record_english(screen, list);
            return;
        }
        const std::set<std::pair<anchor, anchor>> &designed = english_overlaps[screen];
        FONT *font = zk_text_font();
        std::vector<std::pair<size_t, box>> boxes;
        for (size_t i = 0; i < list.size(); ++i) {
            const zk_text_item &item = list[i];
            if (item.text.empty())
                continue;
            const box b = box_of(font, item);
            EXPECT_TRUE(b.left >= -320 && b.right <= 320 && b.bottom >= -240 && b.top <= 240)
                << screen << ": \"" << item.text << "\" leaves the window: x " << b.left << " .. " << b.right
                << ", y " << b.bottom << " .. " << b.top;
            for (const auto &[j, ob] : boxes) {
                const std::string &other = list[j].text;
                if (designed.count({anchor_of(list[j]), anchor_of(item)}))
                    continue;
                EXPECT_FALSE(other != item.text && crosses(b, ob))
                    << screen << ": \"" << item.text << "\" runs into \"" << other << "\"";
            }
            boxes.push_back({i, b});
        }
    }

    // Every screen, each in the states that change what it shows.
    void expect_every_screen_laid_out()
    {
        menu_fx = 0;
        expect_laid_out("main menu", menu_main_items());
        expect_laid_out("new game", menu_newgame_items());
        expect_laid_out("exit question", menu_exitconfirm_items());
        expect_laid_out("options", menu_options_items());
        settings.music = 0;
        zk_text_list audio = menu_setaudio_items();
        for (const zk_text_item &off : menu_setaudio_off_items())
            audio.push_back(off);
        expect_laid_out("audio options", audio);
        expect_laid_out("controls options", menu_setcontrols_items());
        for (int32_t language = 0; language < MWK_LANGUAGE_COUNT; ++language) {
            settings.language = language;
            expect_laid_out("visuals, language " + std::to_string(language), menu_setperf_items());
        }
        settings.language = MWK_LANGUAGE_SYSTEM;
        expect_laid_out("key capture", menu_definingcontrols_items());
        hiscore_set_defaults();
        expect_laid_out("hall of fame", menu_halloffame_items());
        for (int page = 0; page < MENU_HOWTO_PAGES; ++page)
            expect_laid_out("how to play, page " + std::to_string(page + 1), menu_howto_items(page));
        expect_laid_out("name entry", zk_hiscore_entry_items());
        for (afm = 0; afm < ZK_STRINGLETS && stringlets[afm]; ++afm) {
            menu_fx = 100;
            expect_laid_out("ending line " + std::to_string(afm), zk_ending_items());
        }
        afm = 0;
        menu_fx = 0;
        expect_hud_laid_out("");
        expect_playon_screens_laid_out("");
        expect_pad_screens_laid_out();
    }

    // The screens of playing on at their widest: a kept game far in, every
    // difficulty with levels to choose, YOUR GAMES with a game of every month
    // (the day and the hour in two digits), every difficulty and mark, and a
    // practice game's top bar, pause box and banner with its best.
    void expect_playon_screens_laid_out(const std::string &pad)
    {
        playon.kept = 1;
        playon.kept_game.level = 35;
        playon.kept_game.score = 9999999;
        expect_laid_out("main menu, a game kept" + pad, menu_main_items());
        expect_laid_out("new game question" + pad, menu_newgame_ask_items());
        playon.kept = 0;

        playon.level_count = 35;
        for (int32_t &reached : progress.reached)
            reached = 35;
        for (menu_sel = 0; menu_sel < 3; ++menu_sel) {
            for (const int32_t at : {1, 20, 35}) {
                playon.start_at[menu_sel] = at;
                expect_laid_out("new game, difficulty " + std::to_string(menu_sel) + " from level " +
                                    std::to_string(at) + pad,
                                menu_newgame_items());
            }
        }
        menu_sel = 0;

        your_games.rows = widest_game_rows();
        your_games.paths.assign(your_games.rows.size(), "game");
        expect_laid_out("hall of fame, with games of yours" + pad, menu_halloffame_items());
        menu_sys = MENU_YOURGAMES;
        for (your_games.first = 0; your_games.first < your_games.rows.size(); your_games.first += ZK_GAME_ROWS)
            for (const int32_t chosen : {0, MENU_HALL_BACK})
                for (const char *notice : {"", LANG_N("a replay of other levels")}) {
                    menu_sel = chosen;
                    std::snprintf(menu_notice, sizeof menu_notice, "%s", zk_text_upper(lang_tr(notice)).c_str());
                    zk_text_trim_utf8(menu_notice);
                    expect_laid_out("your games from " + std::to_string(your_games.first) + ", row " +
                                        std::to_string(chosen) + (notice[0] ? ", a notice" : "") + pad,
                                    menu_yourgames_items());
                }
        menu_notice[0] = '\0';
        menu_sel = 0;
        menu_sys = MENU_MAIN;
        your_games = your_games_record{};

        zk_screen.practice = 1;
        zk_screen.banner_best = 9999999;
        expect_hud_laid_out(", a practice game" + pad);
        zk_screen.practice = 0;
        zk_screen.replay_mark = 1;
        expect_hud_laid_out(", a watched game" + pad);
        zk_screen.replay_mark = 0;
        zk_screen.banner_best = 0;
    }

    // A game played today and one on the 28th of each month at 23:59, each
    // difficulty and each mark among them, the last ones past the last level.
    static std::vector<zk_game_row> widest_game_rows()
    {
        std::vector<zk_game_row> rows;
        const std::time_t now = std::time(nullptr);
        for (int month = -1; month < 12; ++month) {
            zk_game_row row;
            std::tm day{};
            day.tm_year = 100;
            day.tm_mon = month;
            day.tm_mday = 28;
            day.tm_hour = 23;
            day.tm_min = 59;
            day.tm_isdst = -1;
            row.when = month < 0 ? now : std::mktime(&day);
            const size_t i = rows.size();
            row.difficulty = static_cast<int8_t>(1 + i % 3);
            row.practice = (i / 3) % 3 == 1;
            row.continued = (i / 3) % 3 == 2;
            row.level = i % 2 ? 36 : 35;
            row.score = 9999999;
            rows.push_back(row);
        }
        return rows;
    }

    // The screens that name the controls, after a controller press: its
    // buttons as bound by default, in each family's names (the D-pad's
    // directions in words of the language).
    void expect_pad_screens_laid_out()
    {
        for_each_pad_family([this](const std::string &pad) {
            expect_laid_out("controls options" + pad, menu_setcontrols_items());
            for (int page = 0; page < MENU_HOWTO_PAGES; ++page)
                expect_laid_out("how to play, page " + std::to_string(page + 1) + pad, menu_howto_items(page));
            expect_hud_laid_out(pad);
            expect_playon_screens_laid_out(pad);
        });
    }

    // `screens` after a press of a controller of each family, its buttons as
    // bound by default; the family's name for the screens' names.
    void for_each_pad_family(const std::function<void(const std::string &)> &screens)
    {
        mwk_settings defaults{};
        mwk_settings_defaults(&defaults);
        std::copy(std::begin(defaults.pad), std::end(defaults.pad), settings.pad);
        for (const uint8_t family : {PAD_FAMILY_XBOX, PAD_FAMILY_PLAYSTATION, PAD_FAMILY_NINTENDO}) {
            vgamepad.from_pad = 1;
            vgamepad.pad_family = family;
            screens(", pad family " + std::to_string(family));
        }
        vgamepad.from_pad = 0;
        vgamepad.pad_family = PAD_FAMILY_XBOX;
    }

    // The screens of playing on, after a key and after each controller.
    void expect_playon_screens_laid_out_for_every_device()
    {
        menu_fx = 0;
        expect_playon_screens_laid_out("");
        for_each_pad_family([this](const std::string &pad) { expect_playon_screens_laid_out(pad); });
    }

    void expect_hud_laid_out(const std::string &pad)
    {
        zk_game.play_state = STATE_PLAY;
        expect_laid_out("play" + pad, zk_hud_text_items());
        zk_game.play_state = STATE_LEVEL_START;
        fadea = 0.0f;
        for (const std::string &hint : level_hints()) {
            std::snprintf(zk_game.hint, sizeof zk_game.hint, "%s", hint.c_str());
            expect_laid_out("level banner: " + hint.substr(0, 20) + pad, zk_hud_text_items());
        }
        zk_game.hint[0] = '\0';
        zk_game.play_state = STATE_LEVEL_END;
        afm = 6;
        for (const int continues : {2, -1}) {
            for (const int destroyed : {0, 200}) {
                zk_game.continues = continues;
                zk_game.destroyed = destroyed;
                zk_game.quota = 100;
                expect_laid_out("tally" + pad, zk_hud_text_items());
            }
        }
        zk_game.play_state = STATE_PAUSE;
        for (const int question : {0, 1}) {
            pauseexit = question;
            expect_laid_out("pause" + pad, zk_hud_text_items());
        }
        pauseexit = 0;
        zk_game.play_state = STATE_PLAY;
        gameover = 1;
        fxd = 0;
        expect_laid_out("game over" + pad, zk_hud_text_items());
        gameover = 0;
    }

    // The hints of the levels, as the level compiler joins their lines.
    static std::vector<std::string> level_hints()
    {
        std::vector<std::string> hints;
        for (const auto &entry : std::filesystem::directory_iterator(KESTRIX_SOURCE_DIR "/content/levels")) {
            if (entry.path().extension() != ".lvl")
                continue;
            std::ifstream in(entry.path());
            std::string hint, word;
            for (std::string line; std::getline(in, line);) {
                if (line.compare(0, 5, "hint ") != 0)
                    continue;
                std::istringstream words(line.substr(5));
                while (words >> word)
                    hint += (hint.empty() ? "" : " ") + word;
            }
            if (!hint.empty())
                hints.push_back(hint);
        }
        return hints;
    }
};

TEST_F(LangLayoutTest, EveryScreenFitsInThePseudoLanguage)
{
    speak("en");
    ASSERT_EQ(lang_current(), "");
    recording_english = true;
    expect_every_screen_laid_out();
    recording_english = false;
    speak("en@pseudo");
    ASSERT_EQ(lang_current(), "en@pseudo") << "the build makes its catalogue";
    ASSERT_STRNE(lang_tr("MAIN MENU"), "MAIN MENU");
    expect_every_screen_laid_out();
}

// The name entry's grid in each language: the language's letters, each
// once (the pseudo-language doubles some), every key and its ring within the
// window and clear of the other texts, whichever key is chosen. English keeps
// its grid: A to Z, eleven a row, 44 units apart, rows 40 apart from y 10.
TEST_F(LangLayoutTest, TheNameEntrysGridFitsInEveryLanguage)
{
    speak("en");
    ASSERT_EQ(zk_name_grid_letters(), 26);
    EXPECT_EQ(zk_name_grid_columns(), 11);
    EXPECT_EQ(zk_name_grid_erase(), 26);
    EXPECT_EQ(zk_name_grid_accept(), 27);
    for (int32_t n = 0; n < 26; ++n) {
        EXPECT_EQ(zk_name_grid()[n], 'A' + n);
        EXPECT_EQ(zk_name_grid_x(n), 44.0f * (n % 11) - 220.0f) << n;
        EXPECT_EQ(zk_name_grid_y(n), 10.0f - 40.0f * (n / 11)) << n;
    }
    EXPECT_EQ(zk_name_grid_ring_half_width(), 40.0f);
    EXPECT_EQ(zk_name_grid_ring_half_height(), 35.0f);

    const struct {
        const char *language;
        int32_t letters;  // at least
    } cases[] = {{"de", 29}, {"fr", 40}, {"es", 33}, {"pt_BR", 37}, {"ru", 59}, {"en@pseudo", 26}};
    for (const auto &c : cases) {
        speak(c.language);
        ASSERT_EQ(lang_current(), c.language);
        const std::vector<int> &grid = zk_name_grid();
        EXPECT_GE(static_cast<int32_t>(grid.size()), c.letters) << c.language;
        EXPECT_LE(grid.size(), static_cast<size_t>(ZK_NAME_GRID_MOST)) << c.language;
        EXPECT_EQ(std::set<int>(grid.begin(), grid.end()).size(), grid.size()) << c.language << ": a letter twice";
        if (std::string(c.language) != "en@pseudo") {
            for (int letter = 'A'; letter <= 'Z'; ++letter)
                EXPECT_NE(std::find(grid.begin(), grid.end(), letter), grid.end()) << c.language << " lacks " << char(letter);
        }
        for (menu_sel = 0; menu_sel <= zk_name_grid_accept(); ++menu_sel) {
            zk_rect ring;
            ASSERT_TRUE(zk_hiscore_entry_ring(&ring));
            EXPECT_TRUE(ring.x0 >= -320 && ring.x1 <= 320 && ring.y0 >= -240 && ring.y1 <= 240)
                << c.language << ": the ring of key " << menu_sel << " leaves the window";
        }
        menu_sel = 0;
        expect_laid_out(std::string("name entry, ") + c.language, zk_hiscore_entry_items());
    }
}

// The screens of playing on in each of the five languages as translated:
// their longest words (the dates, the difficulties, the marks of YOUR GAMES,
// the buttons' names) fit. In English YOUR GAMES keeps its columns.
TEST_F(LangLayoutTest, ThePlayOnScreensFitInEveryLanguage)
{
    speak("en");
    recording_english = true;
    expect_playon_screens_laid_out_for_every_device();
    recording_english = false;

    your_games.rows = widest_game_rows();
    const zk_text_list rows = menu_yourgames_items();
    for (const auto &[text, x] : std::vector<std::pair<std::string, float>>{
             {zk_game_row_when(your_games.rows[0].when, std::time(nullptr)), -300.0f},
             {"EASY", -135.0f},
             {"PRACTICE", -45.0f},
             {"CLEAR", 150.0f},
             {"9999999", 300.0f}}) {
        const zk_text_item *item = find_item(rows, text);
        ASSERT_NE(item, nullptr) << text;
        EXPECT_EQ(item->x, x) << text;
    }
    your_games = your_games_record{};

    // The take-over prompt clear of the tally's title in English too, with
    // Ok on its key as bound by default ("PRESS SPACE TO PLAY ON").
    mwk_settings defaults{};
    mwk_settings_defaults(&defaults);
    std::copy(std::begin(defaults.controls), std::end(defaults.controls), settings.controls);
    zk_screen.replay_mark = 1;
    zk_game.play_state = STATE_LEVEL_END;
    afm = 6;
    zk_game.continues = 2;
    zk_game.destroyed = 200;
    zk_game.quota = 100;
    const zk_text_list tally = zk_hud_text_items();
    ASSERT_NE(find_item(tally, "PRESS SPACE TO PLAY ON"), nullptr);
    expect_laid_out("the tally of a watched game, in English", tally);
    zk_screen.replay_mark = 0;
    afm = 0;

    for (const char *language : {"de", "fr", "es", "pt_BR", "ru"}) {
        SCOPED_TRACE(language);
        speak(language);
        ASSERT_EQ(lang_current(), language);
        expect_playon_screens_laid_out_for_every_device();
    }
}

}  // namespace
