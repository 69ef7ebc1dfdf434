// kestrix-levels demo: a demo replay made by the human-paced player of the
// checker, playing a whole game from the first level of a level file.
#pragma once

#include <string>

// Plays `levels` levels of the level file `dat` on `difficulty` at the
// human pace, through the level starts and the tallies as a player does,
// then gives up from the pause box; the game is saved as a replay at `out`.
// 0, or 1 with a message on standard error.
int kchk_demo(const std::string &dat, const std::string &out, int difficulty, int levels);
