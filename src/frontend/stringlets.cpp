// The lines of the ending, one every 251 ticks; the sequence starts over at
// the first empty entry.
#include "frontend/screen_items.h"

const char *const stringlets[ZK_STRINGLETS] = {
    "CONGRATULATIONS!",
    "You have completed..",
    "Zorvane Kestrix II",
    // Who made it.
    "Made by the founding engineers",
    "of Zorvane Kestrix II",
    "Rules of the cube: the puzzle desk",
    "Engine and flow: the loop keepers",
    "Blocks and pictures drawn by code",
    "Music and effects: the sound desk",
    "Thirty-five levels, each one",
    "proved winnable before it shipped",
    "Lettering: the DejaVu fonts",
    // What it is built with.
    "Built with",
    "Allegro 4",
    "AllegroGL",
    "OpenGL on Mesa",
    "libmpg123 for the music",
    "LAME for the encoding",
    "GoogleTest for the checks",
    "CMake and g++ for the build",
    "Thanks to everyone who turned",
    "the cube until something broke",
    "and to everyone who",
    "sent in a report",
    // How it was made.
    "A cube of planes,",
    "turned a quarter at a time.",
    "Every block falls forward,",
    "every run of three is gone.",
    "Sixty steps a second,",
    "however slow the frame.",
    "Plain records, free functions,",
    "one module to a folder.",
    "Every frame counted,",
    "every triangle too.",
    "Tested on a screen",
    "that nobody ever looked at.",
    "Thank you for playing",
    "all thirty-five levels.",
    "See you on the next cube.",
    "NO CARRIER",
};
