// What a player has reached, kept beside the hall of fame (progress.txt,
// engine/paths.h): for each difficulty the highest level reached, and for
// each level the most points scored in it. A game may start at any level
// reached; the bests give a newcomer a score to beat from the first evening.
//
// The file is text (docs/progress.md):
//
//   kestrix-progress 1
//   reached 1 5          difficulty, the highest level reached (1 .. 255)
//   best 1 3 4120        difficulty, level, the most points scored in it
//   end
//
// Every value only ever grows, so two copies of the game in one folder
// merge their files at each save: the higher of each value stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum {
    PROGRESS_FORMAT = 1,
    PROGRESS_DIFFICULTIES = 3,     // 1 easy, 2 normal, 3 hard
    PROGRESS_MAX_LEVEL = 255,      // the most a level file can hold
    PROGRESS_MAX_BYTES = 64 << 10, // a longer file is no progress of this game
};

struct progress_record {
    int32_t reached[PROGRESS_DIFFICULTIES] = {1, 1, 1};
    // best[d - 1][l]: the points scored in level l on difficulty d; 0 none.
    uint32_t best[PROGRESS_DIFFICULTIES][PROGRESS_MAX_LEVEL + 1] = {};
};

extern progress_record progress;

// The file's text for a record.
std::string progress_format(const progress_record &record);
// Reads a record from a file's text: 1 when it is whole and sound; otherwise
// 0, `why` says what is wrong (naming the line) and `record` is untouched.
// A file of a newer format is refused as one: progress_newer() tells it.
int progress_parse(const char *text, size_t size, progress_record &record, std::string &why);
// Whether `why` (from progress_parse) refuses a file of a newer game.
bool progress_newer(const std::string &why);
// Each value of `into` raised to the higher of it and `other`'s.
void progress_merge(progress_record &into, const progress_record &other);

// Reads the file into `progress` at start-up. A missing file leaves nothing
// reached; a damaged, truncated or too long one is moved to progress.txt.bad
// and one that is no regular file (a FIFO, a device) is left unread, each
// with a line in the log. 1 when a file was read.
int progress_read();
// Saves `progress`, merged with what the file holds now (another copy of
// the game may have saved since), under a lock of the folder; `progress`
// becomes the merged record. 0, with a line in the log saying why, when it
// cannot be saved.
int progress_save();

// The highest level reached on a difficulty (1 .. 3): 1 at least.
int32_t progress_reached(int difficulty);
// The most points scored in a level on a difficulty; 0 none yet.
uint32_t progress_best(int difficulty, int level);
// Notes a level reached, a level's points: 1 when the record grew (and
// should be saved), 0 when it holds as much or the values are out of range.
int progress_reach(int difficulty, int level);
int progress_note_best(int difficulty, int level, uint32_t points);
