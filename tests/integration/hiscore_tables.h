// Halls of fame as the game stores them, written and read with Allegro's
// packed-file layer for the tests that put one in place before a run.
#pragma once

#include <allegro.h>

#include <cstdint>
#include <string>

namespace kx {

// A whole table of five entries, the best score first; false when the file
// cannot be written.
inline bool write_table(const std::string &path, uint32_t best)
{
    PACKFILE *f = pack_fopen(path.c_str(), F_WRITE_PACKED);
    if (!f)
        return false;
    for (int i = 0; i < 5; ++i) {
        pack_iputl(static_cast<long>(best - i), f);
        pack_iputl(5 - i, f);
        pack_fwrite("PLAYER\0\0\0\0", 10, f);
    }
    return pack_fclose(f) == 0;
}

// The best score of the table in a file, or 0 when it does not hold a whole table.
inline uint32_t best_score_in(const std::string &path)
{
    PACKFILE *f = pack_fopen(path.c_str(), F_READ_PACKED);
    if (!f)
        return 0;
    unsigned char bytes[91];
    const long got = pack_fread(bytes, sizeof bytes, f);
    pack_fclose(f);
    if (got != 90)
        return 0;
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace kx
