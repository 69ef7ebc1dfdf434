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
// Saves the table. When another copy of the game in the same folder saved
// since this one last read or saved the file, the table saved is the
// file's, with this process's new entries inserted by the table's rules, and
// hiscore_entries becomes it: nothing the other copy saved is lost. The
// file is read, merged and written under an advisory lock of its folder. 0,
// with a line in the log saying why, when it cannot be saved; the new
// entries then wait for the next save.
int hiscore_save();
int hiscore_new(uint32_t score);
void hiscore_add(uint32_t score, int32_t level);
// hiscore_save with the outcome in the log: "Highscore list saved", or
// "Unable to save highscores" at `failure_level`. Nothing is saved before
// hiscore_read has run (see hiscore_was_read).
void hiscore_store(int8_t failure_level);

// Whether hiscore_read has run since the table was last set to its defaults:
// a shutdown before it must not overwrite the stored table with the defaults.
int hiscore_was_read();
