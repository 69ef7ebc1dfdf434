// Level files other than the shipped set, played through main's own loop
// headless with the real level loader: a file whose last level comes before
// 35 ends in the ending, a level that cannot be loaded ends the game, and a
// file without a level keeps START in the menus.
#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "data_scratch.h"
#include "datafile_writer.h"
#include "flow_support.h"
#include "game/level.h"
#include "game/level_data.h"
#include "game/score.h"
#include "hiscore/hiscore.h"

namespace {

const int32_t data_type = DAT_ID('D', 'A', 'T', 'A');

// 3 x 3 x 3 with a base quota of 1. In `won`, a 1 behind the empty front
// cell of plane 0 falls in and completes 1 1 1 as play starts; `lost` holds
// no run at all and its quota is never met.
std::vector<uint8_t> level_object(bool won)
{
    std::vector<uint8_t> b{3, 5, 1};
    const uint8_t plane0[9] = {2, 3, 4, 5, 6, 1, 1, 1, 0};
    const uint8_t others[18] = {7, 8, 2, 3, 4, 5, 6, 7, 8, 4, 5, 6, 7, 8, 2, 3, 4, 5};
    for (int i = 0; i < 9; ++i)
        b.push_back(won ? plane0[i] : static_cast<uint8_t>(i % 8 + 1));
    b.insert(b.end(), others, others + 18);
    return b;
}

void write_level_file(int count, const std::vector<std::vector<uint8_t>> &levels)
{
    std::vector<kdat_object> objects{{data_type, {static_cast<uint8_t>(count)}}};
    for (const auto &l : levels)
        objects.push_back({data_type, l});
    std::string error;
    ASSERT_TRUE(kdat_write("data/level.dat", KESTRIX_LEVEL_PASSWORD, objects, &error)) << error;
}

struct LevelSetFlowTest : FlowTest {
    scratch_dir dir;
    log_capture log;
    std::vector<int8_t> entered;  // the states main's loop entered, in order

    void SetUp() override
    {
        FlowTest::SetUp();
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        flow.load_level = zk_load_level;
        hiscore_set_defaults();
        for (hiscore_entry &e : hiscore_entries)
            e.score = 0;  // any score is entered: the name entry follows
        zk_game_reset();
        zk_game.level = nullptr;
        zk_game.play_state = STATE_MENU;
        menu_sys = menu_tar = MENU_NEWGAME;
        menu_sel = 0;  // EASY
    }

    // The log without the lines of the game's replay (each game is saved
    // as one when it ends; here there is no folder for it).
    std::string game_log() const
    {
        std::string kept;
        for (const std::string &line : kx_lines(log.text()))
            if (line.rfind("0: Replay ", 0) != 0)
                kept += line + "\n";
        return kept;
    }
    static std::vector<std::string> kx_lines(const std::string &text)
    {
        std::vector<std::string> lines;
        size_t at = 0;
        for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(text.substr(at, end - at));
        return lines;
    }

    void TearDown() override
    {
        destroy_zk_level(zk_game.level);
        zk_game.level = nullptr;
        FlowTest::TearDown();
    }

    // These buttons are down for the next poll, as the keyboard holds them.
    static void hold(uint32_t buttons)
    {
        for (int b = 0; b < VGAMEPAD_BUTTONS; ++b)
            if ((buttons & (1u << b)) && vgamepad.sources[b])
                *vgamepad.sources[b] = 1;
    }

    // What a player presses in each state: START on the new-game menu, Ok
    // through the banner and the level end, Cancel in the ending, and in the
    // name entry down to ACCEPT and Ok. `at_level_end` runs before each Ok
    // that decides at a level end.
    uint32_t player(const std::function<void()> &at_level_end)
    {
        switch (zk_game.play_state) {
        case STATE_MENU: return menu_sys == MENU_NEWGAME && menu_dir == 0 ? VGAMEPAD_OK : 0u;
        case STATE_LEVEL_START: return VGAMEPAD_OK;
        case STATE_LEVEL_END:
            if (afm > 5 && at_level_end)
                at_level_end();
            return VGAMEPAD_OK;
        case STATE_ENDING: return VGAMEPAD_CANCEL;
        case STATE_GAME_OVER: return flow.name_entry && menu_sel != 27 ? VGAMEPAD_DOWN : VGAMEPAD_OK;
        default: return 0u;
        }
    }

    // Runs main's loop pass by pass until the game is back in the hall of
    // fame, recording every state it enters.
    void play_through(const std::function<void()> &at_level_end = nullptr)
    {
        flow_loop loop;
        for (long i = 0; i < 200000; ++i) {
            const flow_state *s = flow_loop_next(loop);
            if (!s)
                return;
            if (entered.empty() || entered.back() != s->id)
                entered.push_back(s->id);
            if (entered.size() > 1 && s->id == STATE_MENU)
                return;  // the hall of fame after the game
            hold(player(at_level_end));
            s->pass();
        }
        ADD_FAILURE() << "the game did not come back to the hall of fame";
    }
};

TEST_F(LevelSetFlowTest, TheLastLevelOfAShortFileLeadsToTheEnding)
{
    write_level_file(1, {level_object(true)});
    play_through();
    const std::vector<int8_t> expected{STATE_MENU,      STATE_LEVEL_START, STATE_PLAY,
                                       STATE_LEVEL_END, STATE_ENDING,      STATE_GAME_OVER,
                                       STATE_MENU};
    EXPECT_EQ(entered, expected);
    EXPECT_EQ(comp, 1) << "the completion bonus of an ordinary level";
    EXPECT_EQ(menu_sys, MENU_HALLOFFAME);
    // As after level 35: the entry is made with the level after the last.
    EXPECT_EQ(zk_game.level_no, 2);
    EXPECT_EQ(hiscore_entries[0].level, 2);
    // Easy halves every award: 5000 for completion, and a run of three is
    // worth far less than the 45000 more that the last level would pay.
    EXPECT_GE(hiscore_entries[0].score, 5000u);
    EXPECT_LT(hiscore_entries[0].score, 50000u);
    EXPECT_EQ(game_log(), "");
}

// A level that cannot be loaded after a level end, for a replay or as the
// next level, ends the game with the loader's reason in the log.
TEST_F(LevelSetFlowTest, ALevelThatCannotBeLoadedEndsTheGame)
{
    // The quota missed, the level replayed once; then the file is gone.
    write_level_file(1, {level_object(false)});
    int level_ends = 0;
    play_through([&] {
        if (++level_ends == 2)  // just before Ok at the second level end
            std::remove("data/level.dat");
    });
    std::vector<int8_t> expected{STATE_MENU,      STATE_LEVEL_START, STATE_PLAY, STATE_LEVEL_END,
                                 STATE_LEVEL_START, STATE_PLAY,      STATE_LEVEL_END,
                                 STATE_GAME_OVER, STATE_MENU};
    EXPECT_EQ(entered, expected);
    EXPECT_EQ(zk_game.level_no, 1);
    EXPECT_EQ(game_log(), "1: Unable to load level.dat\n");
}

TEST_F(LevelSetFlowTest, ABrokenNextLevelEndsTheGame)
{
    std::vector<uint8_t> broken = level_object(true);
    broken.back() = 9;  // no such kind
    write_level_file(2, {level_object(true), broken});
    play_through();
    const std::vector<int8_t> expected{STATE_MENU,      STATE_LEVEL_START, STATE_PLAY,
                                       STATE_LEVEL_END, STATE_GAME_OVER,   STATE_MENU};
    EXPECT_EQ(entered, expected);
    EXPECT_EQ(zk_game.level_no, 2);
    EXPECT_EQ(hiscore_entries[0].level, 2);
    EXPECT_EQ(game_log(), "1: Unable to set up the requested level\n");
}

// START on a level file without a level: back to the main menu with a line
// in the log, never a game on whatever cube is in memory.
TEST_F(LevelSetFlowTest, AFileWithoutALevelKeepsStartInTheMenus)
{
    const struct {
        const char *what;
        int count;
        std::vector<std::vector<uint8_t>> levels;
    } cases[] = {
        {"a count of 0", 0, {}},
        {"a count of 0 before a level", 0, {level_object(true)}},
        {"a count of 2 and no level", 2, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        write_level_file(c.count, c.levels);
        const std::string before = log.text();
        zk_game.play_state = STATE_MENU;
        menu_sys = menu_tar = MENU_NEWGAME;
        menu_dir = 0;
        menu_fx = 0.0f;
        menu_sel = 1;
        fadea = 0.0f;
        flow_loop loop;
        hold(VGAMEPAD_OK);  // on NORMAL
        for (int i = 0; i < 200 && zk_game.play_state == STATE_MENU; ++i)
            flow_loop_next(loop)->pass();
        EXPECT_EQ(zk_game.play_state, STATE_MENU);
        EXPECT_EQ(menu_sys, MENU_MAIN);
        EXPECT_EQ(menu_sel, 0) << "START highlighted";
        EXPECT_FLOAT_EQ(fadea, 0.0f);
        EXPECT_EQ(log.text().substr(before.size()), "1: No levels in level.dat\n");
    }
}

}  // namespace
