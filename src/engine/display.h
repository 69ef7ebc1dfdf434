// The X display the game runs on: why it could not be had, a message box that
// a quit request can end, and the end of the game when the display goes away.
#pragma once

// DISPLAY as the game was given it, or a note that it was not set.
const char *mwk_display_name();

// Writes Allegro's error text and the display's name, on standard error and
// in the log once it is open; called where the core, OpenGL or a video mode
// could not be had, before the fatal message.
void mwk_display_report_failure();

// Shows a message and waits until the player closes it, as allegro_message
// does: on X through xmessage (the text goes to standard output when there is
// none), elsewhere through Allegro. A quit request (the close button, SIGTERM,
// SIGINT) ends the box at once, and once one has come no box is shown.
void mwk_message(const char *text);

// From here on, a lost connection to the X server (the server ended, the
// session closed, a forwarding dropped) ends the game within moments: the
// player's files are saved and the program ends with status 1.
void mwk_display_watch();

// 1 once the connection to the display was lost.
int mwk_display_lost();
