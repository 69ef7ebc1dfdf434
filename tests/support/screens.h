// Telling the game's screens apart in a picture of its view: the colours its
// text printer draws with, the plain clear colours of the level states, and
// the screens recognised by the texts they show where they show them.
#pragma once

#include <string>

#include "support/harness.h"

namespace kx {

// Text drawn by the printer adds its colour over what lies below, so a lit
// letter keeps the strong channels of its colour whatever the background.
bool bright(const rgb &c);
bool cyan(const rgb &c);
bool green(const rgb &c);
bool red(const rgb &c);
bool lilac(const rgb &c);
bool saturated(const rgb &c);

// The clear colours of the level end once the quota was missed, and met.
extern const rgb MISSED_CLEAR;
extern const rgb MET_CLEAR;

// Both edges of the view, from below the top bar to above the rows of the
// pause box, are the plain clear colour.
bool sides_clear(const image &img, rgb bg);
// The intro once "PRESENTS" has gathered under the picture.
bool intro_presents(const image &img);
// The title: its picture in the middle, nothing else on the screen.
bool title_picture(const image &img);
// The level banner once it takes Ok: the curtain has cleared and the prompt
// under the hint is shown (the game draws it from that moment on).
bool banner_takes_ok(const image &img);
// The AFTERMATH tally over, where a key is the decision and no longer the
// skip: its prompts stand at their rows. They rise into place during the
// step before, 3 units or less below those rows in its last frames, and a
// key pressed then only skips the tally.
bool tally_over(const image &img);

// A watched game, the demo's too: the REPLAY mark under the score.
bool replay_marked(const image &img);

// The control whose key the capture waits for, its label red in the
// controls table: 0 to 4 (Up .. RotLeft) in the left column, 5 to 9
// (RotRight .. CamRight) in the right one; -1 for none or several.
int captured_control(const image &img);
// The row of the hall of fame (0 the best) whose entry is chosen, lit in
// yellow; -1 when none is or more seem to be.
int hall_chosen_row(const image &img);

// The screen a picture shows at rest, by name ("main menu", "key capture",
// "pause", ...), or "" while it slides, fades or shows nothing known.
std::string screen_kind(const image &img);

}  // namespace kx
