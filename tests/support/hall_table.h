// The hall of fame of a sandbox, read and written through the game's own
// code, and a table of low scores that a game of the fixture levels enters.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "hiscore/hiscore.h"

namespace kx {

// Runs `what` with the working directory at `dir` (the sandbox, whose
// user/hiscore.dat the game's code reads and writes from there).
inline void in_dir(const std::string &dir, void (*what)())
{
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    what();
    ASSERT_EQ(chdir(old), 0);
}

// Low scores with empty names: a game of the fixture levels (a score of a
// few thousand) enters the hall third, and its row is the only one named.
inline void write_low_hall_table()
{
    const uint32_t scores[HISCORE_COUNT] = {900000, 800000, 1000, 500, 100};
    for (int i = 0; i < HISCORE_COUNT; ++i) {
        hiscore_entries[i] = hiscore_entry{};
        hiscore_entries[i].score = scores[i];
        hiscore_entries[i].level = 5 - i;
    }
    ASSERT_EQ(hiscore_save(), 1);
}

inline void read_hall_table() { ASSERT_EQ(hiscore_read(), 1); }

}  // namespace kx
