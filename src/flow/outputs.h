// The game's side of the flow: the screens around the levels (intro, title,
// menu, ending; their states are declared in flow.h), the whole table of
// states with main's loop, and the pictures, OpenGL and sound it installs
// as the outputs of the states of a level.
#pragma once

#include "flow/flow.h"

// Puts the game's screens (intro, title, the menu's and the ending's passes)
// into the table of states (flow_states).
void flow_screens_install();
// main's loop: the state blocks in order until STATE_EXIT or flow_leaving().
void flow_run();

// Installs the game's outputs into flow_output.
void flow_output_install();

// The frame (frame.cpp): its start and end, the fade curtain, and the OpenGL
// calls of the pictures. No-ops when headless.
void cyclestart();
void cycleend();
void fade_curtain();
void flow_gl_rotate(float degrees, float x, float y, float z);
void flow_gl_blend_off();
void flow_gl_ending_view();
// The OpenGL state of the states' entries, as the outputs set it.
void flow_gl_out_clear_colour(float r, float g, float b);
void flow_gl_out_depth_test(int on);
void flow_gl_out_fog(float start, float end);
// The window between two passes: Alt+Enter and F11, and a size the desktop
// gave it; where it stands (flow_record::background).
int flow_follow_window();
