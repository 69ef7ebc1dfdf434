// A game left in the middle of a level (its window closed, a signal, the
// display lost), kept beside the hall of fame (kept-game.txt) to be
// continued later: as it stood when that level started, with its replay up
// to that moment. One game is kept at a time.
//
// The file is text (docs/progress.md): the level, the score and the
// continues the game had as the level started, then the replay's own text
// (replay/replay_file.h):
//
//   kestrix-kept-game 1
//   level 3
//   score 12040
//   continues 2
//   replay
//   kestrix-replay 1
//   ...
//   end
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "replay/replay_file.h"

enum {
    PROGRESS_KEPT_FORMAT = 1,
    PROGRESS_KEPT_MAX_CONTINUES = 3,  // a game starts with 3
    PROGRESS_KEPT_MAX_BYTES = REPLAY_MAX_BYTES + 4096,
};

struct progress_kept_game {
    int32_t level = 1;       // the level to play again from its start
    uint32_t score = 0;      // the score as it started
    int8_t continues = 3;    // the continues left as it started
    replay_record replay;    // the game up to that start: `steps` is the step it started at
};

std::string progress_kept_format(const progress_kept_game &game);
// Reads a kept game from a file's text: 1 when it is whole and sound (its
// level, score and replay agree with each other); otherwise 0 with `why`,
// and `game` untouched.
int progress_kept_parse(const char *text, size_t size, progress_kept_game &game, std::string &why);

// The kept game of the file: 1 with `game` and the file's text as read in
// `text` (to remove it later only if no one changed it). 0 when none is
// kept: no file, or one that is no kept game, which is moved aside (or left
// in place when it is no regular file), with a line in the log.
int progress_kept_read(progress_kept_game &game, std::string &text);
// Writes `text` (progress_kept_format's) as the kept game through the safe
// save, under a lock of the folder. With `replace` 0 an existing kept game
// stays and nothing is written. 1 when saved; 0 with a line in the log
// saying why not.
int progress_kept_save(const std::string &text, int replace);
// Removes the kept game, if the file still holds `text` (as read): another
// copy of the game may have kept a game of its own since. 1 when removed.
int progress_kept_remove(const std::string &text);
// Sets the file aside as damaged, with `why` in the log (a kept game that
// this level set cannot play).
void progress_kept_refuse(const std::string &why);
