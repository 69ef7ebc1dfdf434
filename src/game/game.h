// The game record: the current cube, progress and score, and the state of
// the whole program. What only the drawing needs lies elsewhere: the loaded
// resources (world/resources.h) and the frame's counters
// (video/frame_stats.h).
#pragma once

#include <cstdint>

#include "engine/shared_value.h"

struct zk_level;

// Values of zk_game.play_state.
enum : int8_t {
    STATE_LEVEL_START = 1,
    STATE_PLAY = 2,
    STATE_LEVEL_END = 3,
    STATE_PAUSE = 4,
    STATE_GAME_OVER = 'b',
    STATE_MENU = 'c',
    STATE_INTRO = 'd',
    STATE_TITLE = 'e',
    STATE_ENDING = 'f',
    STATE_EXIT = 'x',
};

// Characters of a level's hint at most: a few lines under the level banner
// (the level object's format is at zk_level_object_valid).
enum { ZK_HINT_MAX = 200 };

struct zk_game_record {
    zk_level *level;
    uint32_t combo;
    uint32_t bonus;
    uint32_t destroyed;
    uint32_t quota;
    int32_t level_no;
    int8_t combo_ticks;
    int8_t clock_ticks;
    int8_t clock;
    int8_t clock_start;
    int8_t difficulty;       // 1 easy, 2 normal, 3 hard
    uint32_t score;          // guarded with score_pending by the score module
    uint32_t score_pending;
    int8_t pick_col;
    int8_t pick_plane;
    int8_t continues;
    char hint[ZK_HINT_MAX + 1];  // the current level's hint, "" when it has none
    mwk_shared<int8_t> play_state;      // also written by the display-switch callback
    // Written and read by the display-switch callbacks on Allegro's thread.
    mwk_shared<int32_t> saved_task_mode;  // the player's AggressiveTask while switched away
    mwk_shared<uint8_t> task_parked;      // 1 while AggressiveTask is parked at 0
};

extern zk_game_record zk_game;

// Puts `from` into zk_game whole, but for the cube zk_game owns now, which it
// keeps: how a saved game is restored and a fresh record taken over.
void zk_game_restore(const zk_game_record &from);

// Display-switch callbacks (Allegro's thread): switching away parks the
// AggressiveTask setting at 0 and pauses level play; switching back restores
// the setting. The removal of the game calls zk_switchhandler_in as well, so
// that a game ended in the background saves the player's setting, not 0.
void zk_switchhandler_out();
void zk_switchhandler_in();
