// A saved game played on again gives exactly what the first run gave: the
// level checker's trials rely on it to judge a move before making it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check_player.h"
#include "game/game.h"
#include "game/level.h"
#include "game/score.h"
#include "input/vgamepad.h"
#include "level_source.h"
#include "sim.h"
#include "sim_snapshot.h"
#include "program_state.h"

namespace {

klv_level fixture_level()
{
    klv_level source;
    std::string error;
    EXPECT_TRUE(klv_parse_file(std::string(KESTRIX_FIXTURES) + "/check/01-easy-win.lvl", &source,
                               &error))
        << error;
    return source;
}

// Everything of the cube and the game record that play can change.
std::vector<long> fingerprint()
{
    std::vector<long> f;
    const zk_level *level = zk_game.level;
    const int n = level->size;
    for (int p = 0; p < n; ++p) {
        const zk_plane *plane = level->planes[p];
        f.insert(f.end(), {plane->flags, plane->rot_dir, static_cast<long>(plane->angle)});
        for (int k = 0; k < n * n; ++k) {
            const zk_block &b = plane->blocks[k];
            f.insert(f.end(), {b.tex, b.dying, b.death_timer, b.fall_dist, b.fall_timer, b.marked});
        }
    }
    f.insert(f.end(), {level->busy, level->sel_col, level->sel_plane, zk_game.destroyed,
                       zk_game.combo, zk_game.bonus, zk_game.clock, zk_game.clock_ticks,
                       zk_game.combo_ticks, zk_game.pick_col, zk_game.pick_plane,
                       zk_game.play_state, static_cast<long>(zk_score_total())});
    return f;
}

// A stretch of play with turns and a pick and drop in it, up to the level end.
void play_a_while()
{
    const uint32_t presses[] = {VGAMEPAD_ROTRIGHT, VGAMEPAD_UP, VGAMEPAD_ROTLEFT, VGAMEPAD_OK,
                                VGAMEPAD_LEFT, VGAMEPAD_OK, VGAMEPAD_DOWN, VGAMEPAD_ROTRIGHT};
    for (int i = 0; i < 2400; ++i) {
        if (i % 60 == 0)
            sim_press(presses[(i / 60) % 8]);
        sim_step();
    }
}

// Starts from the global records of a new process.
struct SimSnapshot : kx::fresh_state_test {};

TEST_F(SimSnapshot, PlayFromASavedGameRepeatsExactly)
{
    ASSERT_TRUE(sim_start_level(fixture_level(), 3, 1));
    for (int i = 0; i < 230; ++i)  // past the zoom-in
        sim_step();
    sim_press(VGAMEPAD_ROTRIGHT);
    for (int i = 0; i < 40; ++i)  // half way through the turn
        sim_step();
    sim_snapshot saved;
    sim_save(&saved);
    const std::vector<long> at_save = fingerprint();
    play_a_while();
    const std::vector<long> first = fingerprint();
    ASSERT_NE(first, at_save);

    sim_restore(saved);
    EXPECT_EQ(fingerprint(), at_save);
    play_a_while();
    EXPECT_EQ(fingerprint(), first);
}

TEST_F(SimSnapshot, TheCheckersPlayerGetsTheSameResultEachTime)
{
    klv_level source;
    ASSERT_TRUE(klv_parse_file(std::string(KESTRIX_FIXTURES) + "/check/01-easy-win.lvl", &source,
                               nullptr));
    const kchk_outcome a = kchk_play(source, 1, 3, kchk_budget{});
    const kchk_outcome b = kchk_play(source, 1, 3, kchk_budget{});
    EXPECT_TRUE(a.won());
    EXPECT_EQ(a.quota, 10u);
    EXPECT_EQ(a.destroyed, b.destroyed);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.moves, b.moves);
}

}  // namespace
