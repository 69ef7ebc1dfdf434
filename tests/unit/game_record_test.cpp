#include <gtest/gtest.h>

#include "engine/system.h"
#include "game/game.h"
#include "game/level.h"
#include "game/score.h"
#include "program_state.h"

namespace {

struct settings_guard {
    mwk_settings record{};
    settings_guard() { mwk_system.settings = &record; }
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
