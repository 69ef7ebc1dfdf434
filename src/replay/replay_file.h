// A recorded game as a file: what it takes to play the game again (the
// game's version, the levels it was played on, the difficulty and the buttons
// held at each logic step) and what it gave (each level's result, the final
// score and level, the name entered in the hall of fame).
//
// The file is text, a keyword and its values on each line (docs/replays.md):
//
//   kestrix-replay 1
//   game 1.03
//   levels 0x5c1d0a3f
//   difficulty 2
//   steps 5321
//   inputs 3
//   12 64
//   12 8
//   40 8
//   results 2
//   1 1 1234
//   2 0 2345
//   score 2345
//   level 2
//   name ANNA
//   end
//
// An input line gives a logic step (counted from the first level's start)
// and the buttons the level's controllers took in one pass at that step (the
// VGAMEPAD_* mask). A step may have several lines: presses taken by passes
// that came between two steps, in their order.
//
// A game the program left before it ended (the close button, a signal) says
// so with a line "cut short" before the name; such a file is of format 2.
// Format 3 adds what a game played on has: "start L" after the difficulty
// for a game started past level 1, and before "cut short" the line "taken
// over STEP INPUTS" for a game a player took over while watching it (from
// logic step STEP on, the inputs after the first INPUTS are the player's),
// and a line "continued STEP" for each time the game was continued later,
// at the start of the level it was in (logic step STEP). A file names the
// oldest format that holds it: 1 for every other game, which older games
// read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum {
    REPLAY_FORMAT = 3,               // the newest format this game writes and reads
    REPLAY_FORMAT_CUT_SHORT = 2,     // the first format with the "cut short" line
    REPLAY_FORMAT_PLAY_ON = 3,       // the first with "start", "taken over" and "continued"
    REPLAY_MAX_BYTES = 8 << 20,      // a longer file is refused before it is read
    REPLAY_MAX_STEPS = 60 * 3600 * 24,  // a day of play at 60 steps a second
    REPLAY_MAX_INPUTS = 1000000,
    REPLAY_MAX_LEVELS = 255,
    REPLAY_BUTTON_MASK = 0x3ff,      // the ten buttons of the virtual gamepad
    REPLAY_NAME_SIZE = 10,           // as the hall of fame: nine characters and a zero
    REPLAY_MAX_CONTINUED = 65535,    // "continued" lines at most
};

struct replay_input {
    uint32_t step = 0;     // the logic step at which the buttons were taken
    uint16_t buttons = 0;  // VGAMEPAD_* mask, never 0
};

// One try of a level: a level tried again after a missed quota has a line
// for each try.
struct replay_level_result {
    int32_t level = 0;    // the level's number
    uint8_t cleared = 0;  // 1 when its quota was met
    uint32_t score = 0;   // the score as the try ended (its tally added)
};

struct replay_record {
    std::string game;              // the game's version, "1.03"
    uint32_t levels_crc = 0;       // CRC-32 of the level.dat it was played on
    int8_t difficulty = 2;         // 1 easy, 2 normal, 3 hard
    int32_t start_level = 1;       // the level the game started at: past 1, a practice game
    uint32_t steps = 0;            // logic steps from START to the end
    std::vector<replay_input> inputs;
    std::vector<replay_level_result> results;
    uint32_t score = 0;            // the final score
    int32_t level = 1;             // the level the game ended on
    // Taken over while it was watched: from logic step `taken_over_step`
    // on, the inputs after the first `taken_over_inputs` are the player's,
    // and the game is a practice game.
    uint8_t taken_over = 0;
    uint32_t taken_over_step = 0;
    uint32_t taken_over_inputs = 0;
    std::vector<uint32_t> continued;  // the steps at which it was continued later, in order
    uint8_t cut_short = 0;         // 1: the program ended at `steps` while the game went on
    std::string name;              // as entered in the hall of fame; "" none
};

// A practice game: started past level 1, or taken over; it never enters
// the hall of fame.
bool replay_practice(const replay_record &replay);

// The file's text for a record.
std::string replay_format(const replay_record &replay);

// Reads a record from a file's text. 1 when it is whole and sound; otherwise
// 0, `why` says what is wrong (one line, for the log and the screen) and
// `replay` is left as it was.
int replay_parse(const char *text, size_t size, replay_record &replay, std::string &why);

// CRC-32 (the polynomial of zip and PNG) of `size` bytes, continuing `crc`.
uint32_t replay_crc32(const void *data, size_t size, uint32_t crc = 0);
// CRC-32 of a whole file; 0 when it cannot be read, 1 with `crc` set.
int replay_file_crc32(const char *path, uint32_t &crc);

// Reads and parses the file at `path`: 1, or 0 with `why` (a file that
// cannot be opened, is no regular file or is longer than REPLAY_MAX_BYTES
// included). Only a regular file is read: a FIFO, a device or a folder is
// refused without waiting on it.
int replay_read(const char *path, replay_record &replay, std::string &why);
// Writes the record to `path` through the safe replacement of the player's
// files: 1 when it is on the disk, else 0 and `why` (when given) says why.
int replay_write(const char *path, const replay_record &replay, std::string *why = nullptr);
