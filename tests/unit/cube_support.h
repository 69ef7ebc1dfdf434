// A cube for the play-controller tests: full, with no run anywhere on the
// front face, and the game in level play after the zoom-in.
#pragma once

#include "flow_support.h"
#include "world/draw.h"
#include "game/level.h"
#include "game/rules.h"
#include "game/score.h"

struct PlayTest : FlowTest {
    void SetUp() override
    {
        FlowTest::SetUp();
        use_cube(4);
    }

    void TearDown() override
    {
        destroy_zk_level(zk_game.level);
        zk_game.level = nullptr;
        FlowTest::TearDown();
    }

    // Kinds by position, chosen so that neighbours on every line differ.
    static int pattern(int x, int plane, int row) { return (x + 2 * plane + 3 * row) % 8 + 1; }

    void use_cube(int n)
    {
        destroy_zk_level(zk_game.level);
        zk_game.level = create_zk_level(static_cast<uint8_t>(n));
        for (int p = 0; p < n; ++p)
            for (int row = 0; row < n; ++row)
                for (int x = 0; x < n; ++x)
                    block(x, p, row).tex = static_cast<uint8_t>(pattern(x, p, row));
        zk_game_reset();
        zk_game.difficulty = 2;
        zk_game.clock = 6;
        zk_game.quota = 10;
        zk_game.play_state = STATE_PLAY;
        zk_game.level->sel_col = zk_game.level->sel_plane = static_cast<int8_t>(n / 2);
        flow.level_zoom = 1.0f;
    }

    static zk_block &block(int x, int plane, int row)
    {
        zk_level *l = zk_game.level;
        return l->planes[plane]->blocks[x + row * l->size];
    }

    static zk_block &front(int x, int plane) { return block(x, plane, zk_game.level->size - 1); }

    static void select(int col, int plane)
    {
        zk_game.level->sel_col = static_cast<int8_t>(col);
        zk_game.level->sel_plane = static_cast<int8_t>(plane);
    }

    static void press(uint32_t mask)
    {
        buttons(mask);
        play_input();
    }

    // One whole pass of level play (step, cube update, input) with these
    // buttons down, as the keyboard would hold them.
    static void pass_with(uint32_t mask)
    {
        for (int b = 0; b < VGAMEPAD_BUTTONS; ++b)
            if ((mask & (1u << b)) && vgamepad.sources[b])
                *vgamepad.sources[b] = 1;
        play_pass();
    }

    // Blocks whose dying animation ends in the next update pass.
    static int deaths_due()
    {
        int count = 0;
        const int n = zk_game.level->size;
        for (int p = 0; p < n; ++p)
            for (int row = 0; row < n; ++row)
                for (int x = 0; x < n; ++x) {
                    const zk_block &b = block(x, p, row);
                    count += b.tex && b.dying && b.death_timer == ZK_DEATH_PASSES - 1 ? 1 : 0;
                }
        return count;
    }

    static int blocks_in_cube()
    {
        int count = 0;
        const int n = zk_game.level->size;
        for (int p = 0; p < n; ++p)
            for (int row = 0; row < n; ++row)
                for (int x = 0; x < n; ++x)
                    count += block(x, p, row).tex ? 1 : 0;
        return count;
    }

    static int dying_on_front()
    {
        int count = 0;
        const int n = zk_game.level->size;
        for (int p = 0; p < n; ++p)
            for (int x = 0; x < n; ++x)
                count += front(x, p).dying ? 1 : 0;
        return count;
    }
};
