// kestrix-sim --replay: a recorded game played again without a window, its
// results printed and, with --verify, compared with those it recorded.
#pragma once

#include <iosfwd>
#include <string>

// Plays the replay at `path` on the level file `levels`. Prints each try of
// a level and the final score; with `verify`, whether they are the recorded
// ones. Returns the exit status: 0, or 1 when the file is refused or (with
// `verify`) the game differs from the recording.
int sim_replay(const std::string &path, const std::string &levels, bool verify, std::ostream &out,
               std::ostream &err);
