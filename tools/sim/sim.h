// Headless play: the game's own states driven pass by pass from a script.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "flow/flow.h"
#include "sim_level.h"

struct sim_options {
    int difficulty = 2;
    int level_no = 1;
    std::string path;
};

// Sets up the game record for headless play and enters level play as the
// game does after the level banner. False with a message when the level
// cannot be read or set up.
bool sim_start(const sim_options &options, std::string *error);

// The same for a level already in memory, played as level `level_no` on
// `difficulty`. False when the cube cannot be set up.
bool sim_start_level(const klv_level &level, int difficulty, int level_no);

// Runs a script; returns the exit status (0, or 1 after a bad line).
int sim_run_script(std::istream &in, std::ostream &out, std::ostream &err);

// A whole game from level `start_level` (the first unless a game started
// further on) of the data file `levels`: its level start is entered, its
// banner waiting for Ok. False with a message when the file or that level
// cannot be read.
bool sim_start_game(const std::string &levels, int difficulty, std::string *error, int start_level = 1);
// The game is in a level's states still (start, play, pause, level end).
bool sim_in_game();

// One pass of whatever in-level state is current; nothing once play is left.
void sim_pass();

// Buttons (VGAMEPAD_* bits) that are down in the next pass.
void sim_press(uint32_t buttons);
// One pass, after which the pressed buttons are let go.
void sim_step();
// The cube is at rest: the level is not busy, no plane turns, and no block
// is dying or falling.
bool sim_cube_at_rest();
// Play goes on, or the level end's tally has not added all its awards yet.
bool sim_tally_running();
// Where main's loop stands (saved and restored with a game).
flow_loop sim_loop();
void sim_set_loop(const flow_loop &at);
