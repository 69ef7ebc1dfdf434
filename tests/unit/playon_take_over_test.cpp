// A watched game taken over headless, one logic step a pass, as the game
// and the simulator play it: from the step it was taken over at, the
// player's presses play on as a practice game (its pause box with RESTART
// LEVEL), and its replay holds the watched game's inputs up to that step,
// then the player's. The simulator proves it, and the same take-over with
// the same presses gives the same game again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "flow/flow.h"
#include "flow/replay_session.h"
#include "frontend/globals.h"
#include "game/game.h"
#include "game/score.h"
#include "input/vgamepad.h"
#include "program_state.h"
#include "replay/replay_file.h"
#include "sim.h"
#include "sim_replay.h"

namespace fs = std::filesystem;

namespace {

const std::string LEVELS = KESTRIX_BUILT_DATA_DIR "/level.dat";
const std::string DEMO = KESTRIX_BUILT_DATA_DIR "/replays/demo-easy.replay";

// A press, then passes until the next.
struct press_then {
    uint32_t buttons;
    int passes;
};

// The player's part: a turn; Cancel, which lets go of the block the watched
// game picked up if the turn did not, and Cancel again, which pauses (or
// highlights CONTINUE in the pause); RESTART LEVEL, the level played again a
// little, and the game given up from the pause (EXIT is its third row).
const press_then PLAYER[] = {
    {VGAMEPAD_ROTRIGHT, 100}, {VGAMEPAD_CANCEL, 5},  {VGAMEPAD_CANCEL, 10},
    {VGAMEPAD_DOWN, 5},       {VGAMEPAD_OK, 150},    {VGAMEPAD_OK, 300},   {VGAMEPAD_LEFT, 5},
    {VGAMEPAD_OK, 5},         {VGAMEPAD_RIGHT, 5},   {VGAMEPAD_OK, 200},   {VGAMEPAD_CANCEL, 10},
    {VGAMEPAD_DOWN, 5},       {VGAMEPAD_DOWN, 5},    {VGAMEPAD_OK, 10},    {VGAMEPAD_DOWN, 5},
    {VGAMEPAD_OK, 10},
};

void passes(int n)
{
    for (int i = 0; i < n && sim_in_game(); ++i)
        sim_step();
}

// The demo watched up to `step`, taken over there with Ok, played on with
// the player's presses: the replay of the game, as it would be saved.
std::string take_over_at(uint32_t step)
{
    kx::reset_program_state();
    replay_record demo;
    std::string why;
    EXPECT_EQ(replay_read(DEMO.c_str(), demo, why), 1) << why;
    EXPECT_TRUE(sim_start_game(LEVELS, demo.difficulty, &why, demo.start_level)) << why;
    replay_session.mode = REPLAY_WATCHING;
    replay_session.game = demo;
    replay_session_level_entered();
    // The pass that takes the game over takes the step first.
    while (sim_in_game() && replay_session_step() + 1 < step)
        sim_pass();
    EXPECT_EQ(replay_session_step() + 1, step);
    EXPECT_EQ(zk_game.play_state, STATE_PLAY);
    EXPECT_EQ(replay_session.practice, 0);
    sim_press(VGAMEPAD_OK);
    sim_step();
    EXPECT_EQ(replay_session.mode, REPLAY_RECORDING);
    EXPECT_EQ(replay_session.practice, 1);
    replay_session.to_store = 0;  // nothing saved by the test
    bool restarted = false;
    for (const press_then &p : PLAYER) {
        sim_press(p.buttons);
        const bool restart =
            zk_game.play_state == STATE_PAUSE && pauseexit == 0 && menu_sel == 1 && p.buttons == VGAMEPAD_OK;
        const uint32_t level_score = flow.start_score;
        passes(1);
        if (restart)
            restarted = zk_game.play_state == STATE_LEVEL_START && zk_score_total() == level_score;
        passes(p.passes);
    }
    EXPECT_TRUE(restarted) << "RESTART LEVEL in the pause box of the game taken over";
    EXPECT_FALSE(sim_in_game()) << "the game was given up";
    EXPECT_EQ(replay_session.ended, 1);
    return replay_format(replay_session.game);
}

class TakeOver : public kx::fresh_state_test {
protected:
    void SetUp() override
    {
        if (!fs::exists(DEMO) || !fs::exists(LEVELS))
            GTEST_SKIP() << "data/ is not built";
        kx::fresh_state_test::SetUp();
    }
};

TEST_F(TakeOver, AtAKnownStepTheReplayIsProvedAndTheSameTakeOverGivesTheSameGame)
{
    const uint32_t step = 450;  // in the first level, a block of the watched game picked up
    const std::string first = take_over_at(step);
    replay_record taken;
    std::string why;
    ASSERT_EQ(replay_parse(first.data(), first.size(), taken, why), 1) << why;
    EXPECT_EQ(taken.taken_over, 1);
    EXPECT_EQ(taken.taken_over_step, step);
    EXPECT_EQ(taken.taken_over_inputs, 3u);  // the demo's presses at 161, 428 and 443
    EXPECT_TRUE(replay_practice(taken));
    ASSERT_GE(taken.results.size(), 2u);
    EXPECT_EQ(taken.results[0].level, 1);  // the try restarted
    EXPECT_EQ(taken.results[0].cleared, 0);
    EXPECT_EQ(first, take_over_at(step));

    const std::string path = (fs::temp_directory_path() / ("kestrix-take-over-" + std::to_string(getpid()) + ".replay")).string();
    ASSERT_EQ(replay_write(path.c_str(), taken), 1);
    kx::reset_program_state();
    std::ostringstream out, err;
    EXPECT_EQ(sim_replay(path, LEVELS, true, out, err), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("verified"), std::string::npos) << out.str();
    fs::remove(path);
}

}  // namespace
