// Long random play through the real play controller and cube pass: a block
// leaves the cube only by dying. Turns, swaps and falls move blocks about but
// never make one vanish.
#include <gtest/gtest.h>

#include <random>

#include "flow/flow.h"
#include "world/draw.h"
#include "game/game.h"
#include "game/level.h"
#include "input/vgamepad.h"
#include "level_source.h"
#include "program_state.h"
#include "sim.h"

namespace {

int blocks_in_cube()
{
    const zk_level *level = zk_game.level;
    const int n = level->size;
    int count = 0;
    for (int p = 0; p < n; ++p)
        for (int k = 0; k < n * n; ++k)
            count += level->planes[p]->blocks[k].tex ? 1 : 0;
    return count;
}

// Blocks whose dying animation ends in the next update pass.
int deaths_due()
{
    const zk_level *level = zk_game.level;
    const int n = level->size;
    int count = 0;
    for (int p = 0; p < n; ++p)
        for (int k = 0; k < n * n; ++k) {
            const zk_block &b = level->planes[p]->blocks[k];
            count += b.tex && b.dying && b.death_timer == ZK_DEATH_PASSES - 1 ? 1 : 0;
        }
    return count;
}

// A full cube of three kinds, so that runs and chains are everywhere; its own
// clock (difficulty 0 keeps it) gives the player two minutes of idle time.
klv_level random_cube(int n, unsigned seed)
{
    std::mt19937 rng(seed * 7919u);
    klv_level level;
    level.size = static_cast<uint8_t>(n);
    level.clock = 120;
    level.quota = 1;
    for (int i = 0; i < n * n * n; ++i)
        level.cells.push_back(static_cast<uint8_t>(1 + rng() % 3));
    return level;
}

// Starts from the global records of a new process.
struct PlayConservation : kx::fresh_state_test {};

TEST_F(PlayConservation, BlocksLeaveTheCubeOnlyByDying)
{
    const uint32_t buttons[] = {VGAMEPAD_UP,      VGAMEPAD_DOWN,     VGAMEPAD_LEFT, VGAMEPAD_RIGHT,
                                VGAMEPAD_ROTLEFT, VGAMEPAD_ROTRIGHT, VGAMEPAD_OK};
    for (unsigned seed = 1; seed <= 10; ++seed) {
        ASSERT_TRUE(sim_start_level(random_cube(5, seed), 0, 1));
        std::mt19937 rng(seed);
        const int start = blocks_in_cube();
        int deaths = 0;
        for (long pass = 0; pass < 30000 && zk_game.play_state == STATE_PLAY; ++pass) {
            // A button in every other pass, half of them turn keys, so that
            // some turns are asked for in the very pass a plane comes to rest.
            if (rng() % 2 == 0) {
                uint32_t b = buttons[rng() % 7];
                if (rng() % 2)
                    b = rng() % 2 ? VGAMEPAD_ROTLEFT : VGAMEPAD_ROTRIGHT;
                sim_press(b);
            }
            const int due = deaths_due();
            sim_step();
            deaths += due;
            ASSERT_EQ(blocks_in_cube() + deaths, start) << "seed " << seed << ", pass " << pass;
        }
        EXPECT_GT(deaths, 20) << "seed " << seed << ": too little happened to show anything";
    }
}

}  // namespace
