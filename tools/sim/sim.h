// Headless play: the game's own states driven pass by pass from a script.
#pragma once

#include <iosfwd>
#include <string>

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

// Runs a script; returns the exit status (0, or 1 after a bad line).
int sim_run_script(std::istream &in, std::ostream &out, std::ostream &err);

// One pass of whatever in-level state is current; nothing once play is left.
void sim_pass();
