#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/system.h"
#include "frontend/screen_items.h"
#include "game/game.h"
#include "game/level.h"
#include "game/score.h"
#include "program_state.h"

namespace {

struct settings_guard {
    mwk_settings record{};
    settings_guard()
    {
        mwk_system.settings = &record;
        zk_game.task_parked = 0;
        zk_game.saved_task_mode = 0;
    }
    ~settings_guard() { mwk_system.settings = nullptr; }
};

}  // namespace

// Starts from the global records of a new process.
struct GameRecord : kx::fresh_state_test {};

TEST_F(GameRecord, SwitchingAwayDuringPlayPausesAndRestoresTheTaskSetting)
{
    settings_guard s;
    s.record.aggressive_task = 2;
    zk_game.play_state = STATE_PLAY;

    zk_switchhandler_out();
    EXPECT_EQ(zk_game.play_state, STATE_PAUSE);
    EXPECT_EQ(s.record.aggressive_task, 0);

    zk_switchhandler_in();
    EXPECT_EQ(s.record.aggressive_task, 2);
    EXPECT_EQ(zk_game.play_state, STATE_PAUSE) << "the pause stays until the player leaves it";
}

struct switch_case {
    const char *sequence;  // 'o' switch-out, 'i' switch-in
    int32_t after;
};

// Allegro's thread calls the handlers as the window manager moves the focus:
// a switch-in may come without a switch-out before it (the first focus), or
// two switch-outs in a row. None of that may lose the player's setting.
TEST_F(GameRecord, TheTaskSettingSurvivesSwitchesInAnyOrder)
{
    const switch_case cases[] = {
        {"i", 1}, {"oi", 1}, {"ooi", 1}, {"oii", 1}, {"o", 0}, {"oo", 0}, {"oioi", 1}, {"oioo", 0},
    };
    for (const switch_case &c : cases) {
        SCOPED_TRACE(c.sequence);
        settings_guard s;
        s.record.aggressive_task = 1;
        zk_game.play_state = STATE_MENU;
        for (const char *p = c.sequence; *p; ++p)
            (*p == 'o' ? zk_switchhandler_out : zk_switchhandler_in)();
        EXPECT_EQ(s.record.aggressive_task, c.after);
    }
}

// The handlers run on Allegro's thread while the main loop reads the setting
// (here through the performance screen's rings). Built with
// -fsanitize=thread, a plain read or write of a shared value is reported.
TEST_F(GameRecord, SwitchHandlersOnAnotherThreadShareTheSettingSafely)
{
    settings_guard s;
    s.record.aggressive_task = 2;
    zk_game.play_state = STATE_MENU;
    std::atomic<bool> done{false};
    std::thread allegro_thread([&done] {
        for (int i = 0; i < 2000; ++i) {
            zk_switchhandler_out();
            zk_switchhandler_in();
        }
        done = true;
    });
    int odd = 0;
    while (!done) {
        const std::vector<zk_ring> rings = menu_setperf_rings();
        const bool right = rings[3].on, left = rings[4].on;
        odd += right != left;  // the task is only ever 0 (both dark) or 2 (both lit)
    }
    allegro_thread.join();
    EXPECT_EQ(odd, 0);
    EXPECT_EQ(s.record.aggressive_task, 2);
}

TEST_F(GameRecord, SwitchingAwayOutsidePlayKeepsTheState)
{
    settings_guard s;
    for (int8_t state : {STATE_MENU, STATE_LEVEL_START, STATE_PAUSE, STATE_LEVEL_END, STATE_TITLE}) {
        zk_game.play_state = state;
        zk_switchhandler_out();
        zk_switchhandler_in();
        EXPECT_EQ(zk_game.play_state, state);
    }
}

TEST_F(GameRecord, SwitchHandlersWithoutSettingsDoNotCrash)
{
    zk_game.task_parked = 0;
    zk_game.play_state = STATE_PLAY;
    zk_switchhandler_out();
    zk_switchhandler_in();
    EXPECT_EQ(zk_game.play_state, STATE_PAUSE);
}

TEST_F(GameRecord, ResetRestartsTheGameButKeepsDifficultyClockAndLevel)
{
    zk_level *level = create_zk_level(3);
    zk_game.level = level;
    zk_game.difficulty = 3;
    zk_game.clock = 5;
    zk_game.score = 10;
    zk_game.score_pending = 20;
    zk_game.combo = 4;
    zk_game.bonus = 5;
    zk_game.combo_ticks = 6;
    zk_game.destroyed = 7;
    zk_game.quota = 8;
    zk_game.level_no = 9;
    zk_game.continues = 0;
    zk_game.clock_ticks = 11;
    zk_game.pick_col = 1;
    zk_game.pick_plane = 2;

    zk_game_reset();

    EXPECT_EQ(zk_game.score, 0u);
    EXPECT_EQ(zk_game.score_pending, 0u);
    EXPECT_EQ(zk_game.combo, 0u);
    EXPECT_EQ(zk_game.bonus, 0u);
    EXPECT_EQ(zk_game.combo_ticks, 0);
    EXPECT_EQ(zk_game.destroyed, 0u);
    EXPECT_EQ(zk_game.quota, 0u);
    EXPECT_EQ(zk_game.level_no, 1);
    EXPECT_EQ(zk_game.continues, 3);
    EXPECT_EQ(zk_game.clock_ticks, 0);
    EXPECT_EQ(zk_game.pick_col, -1);
    EXPECT_EQ(zk_game.pick_plane, -1);
    EXPECT_EQ(zk_game.difficulty, 3);
    EXPECT_EQ(zk_game.clock, 5);
    EXPECT_EQ(zk_game.level, level);
    destroy_zk_level(level);
    zk_game.level = nullptr;
}
