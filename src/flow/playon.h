// Playing on: a game left in the middle of a level is kept and continued at
// a later start, a game may start at any level the player has reached (a
// practice game), each level's best is noted, and a watched game can be
// taken over. The progress and the kept game are the progress service's
// files (progress/); this is where the game's states meet them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "progress/kept_game.h"

struct playon_record {
    // 1 in the game itself: the player's progress and kept game are read
    // and written. The simulator, the tools and the tests leave it 0.
    int8_t files = 0;
    int32_t level_count = 0;     // the levels of the level file, as read at the start

    // The game in play as its current level started, watched or played.
    int32_t level_no = 0;
    uint32_t score = 0;
    int8_t continues = 0;        // 0 for none left (the game treats -1 and 0 alike there)
    size_t inputs = 0;           // the game's inputs before that start
    uint32_t step = 0;           // the game's step at that start
    int8_t own_try = 0;          // the player started this try: its points count among the bests

    // The game kept when the program last ended mid-level, which the main
    // menu offers to continue (as read from its file, `kept_text`).
    int8_t kept = 0;
    progress_kept_game kept_game;
    std::string kept_text;

    // The new-game menu: the level each difficulty starts at (1 unless the
    // player chose another one reached).
    int32_t start_at[3] = {1, 1, 1};
};

extern playon_record playon;

// The start of the game: the progress and the kept game read, the kept game
// offered only when this game can play it on (its version and levels).
void playon_startup();
// Every shutdown, on whichever thread it runs (a lost display ends the game
// from the thread that found it gone): a game in play is kept as its level
// started.
void playon_shutdown();

// A level starts (its banner), watched or played: what the game was then;
// for the player's own game the level reached is noted and the game is
// ready to be kept from here.
void playon_level_entered();
// A level end's decision is taken (go on, replay, give up): the points of
// the try count among the level's bests.
void playon_level_decided();
// The game in play ends (game over, ending, giving up): nothing to keep.
void playon_game_over();
// A watched game was just taken over (replay_session_take_over): kept from
// the start of its current level if the program ends, unless another game
// is kept already; its current try counts for no best.
void playon_taken_over();

// The highest level a game on `difficulty` may start at: the level reached,
// within the level file's levels.
int32_t playon_highest_start(int difficulty);
// Starts a new game on `difficulty` at `start_level` (past 1 a practice
// game); the kept game, if any, is given up. What loading the level gave: 1
// started, 2 no such level, 0 the level file unusable.
int playon_start_new(int difficulty, int start_level);
// Continues the kept game at the start of its level, with the score and the
// continues it had then. 0 when it is no longer there (another copy of the
// game continued it) or cannot be played; the offer is renewed from the file.
int playon_continue();
// RESTART LEVEL in a practice game's pause box: the level again from its
// start, with the score it started with.
void playon_restart_level();
