// Small cubes for the rule tests: built from rows of kinds, installed as the
// current level (the scoring reads its size from there).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/level.h"

struct current_cube {
    zk_level *level;

    explicit current_cube(int n)
    {
        level = create_zk_level(static_cast<uint8_t>(n));
        zk_game.level = level;
        zk_game.pick_col = zk_game.pick_plane = -1;
        zk_game.level_no = 1;
    }
    ~current_cube()
    {
        destroy_zk_level(level);
        zk_game.level = nullptr;
    }
    current_cube(const current_cube &) = delete;
    current_cube &operator=(const current_cube &) = delete;

    int n() const { return level->size; }
    zk_plane *plane(int p) const { return level->planes[p]; }
    zk_block &at(int x, int p, int row) const { return *zk_block_at(level, x, p, row); }

    // Rows of one plane, row 0 (back) first, each listed from x = 0.
    void fill_plane(int p, std::initializer_list<std::initializer_list<int>> rows)
    {
        int row = 0;
        for (const auto &r : rows) {
            int x = 0;
            for (int kind : r)
                zk_set_tex(level, x++, p, row, kind);
            row++;
        }
    }
    // The front row of a plane, from x = 0.
    void set_front(int p, std::initializer_list<int> kinds)
    {
        int x = 0;
        for (int kind : kinds)
            zk_set_tex(level, x++, p, n() - 1, kind);
    }
    // A column of the front face, from plane 0 down.
    void set_front_column(int x, std::initializer_list<int> kinds)
    {
        int p = 0;
        for (int kind : kinds)
            zk_set_tex(level, x, p++, n() - 1, kind);
    }
    void fill_all(int kind)
    {
        for (int p = 0; p < n(); p++)
            for (int row = 0; row < n(); row++)
                for (int x = 0; x < n(); x++)
                    zk_set_tex(level, x, p, row, kind);
    }
    // The kinds of a plane as text, rows back to front separated by '/'.
    std::string plane_text(int p) const
    {
        std::string s;
        for (int row = 0; row < n(); row++) {
            if (row)
                s += " /";
            for (int x = 0; x < n(); x++)
                s += " " + std::to_string(zk_get_tex(level, x, p, row));
        }
        return s.substr(1);
    }
    std::vector<int> front_flags(int p, uint8_t zk_block::*field) const
    {
        std::vector<int> v;
        for (int x = 0; x < n(); x++)
            v.push_back(at(x, p, n() - 1).*field);
        return v;
    }
};
