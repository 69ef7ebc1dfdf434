// The hall of fame: five entries, best first, kept in hiscore.dat (in user/
// from a source tree; engine/paths.h knows where).
#pragma once

#include <cstdint>

enum { HISCORE_COUNT = 5, HISCORE_NAME_SIZE = 10 };

struct hiscore_entry {
    uint32_t score;
    int32_t level;
    char name[HISCORE_NAME_SIZE];  // nine characters and a terminating zero
};

extern hiscore_entry hiscore_entries[HISCORE_COUNT];
// The name typed in the name entry, which hiscore_add gives the new entry.
extern char hien[HISCORE_NAME_SIZE];

void hiscore_set_defaults();
int hiscore_read();
int hiscore_save();
int hiscore_new(uint32_t score);
void hiscore_add(uint32_t score, int32_t level);

// Whether hiscore_read has run since the table was last set to its defaults:
// a shutdown before it must not overwrite the stored table with the defaults.
int hiscore_was_read();
