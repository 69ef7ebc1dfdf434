// The lines of the ending, one every 251 ticks; the sequence starts over at
// the first empty entry.
#include "frontend/screen_items.h"
#include "lang/lang.h"

// Holds the ending's text in a table of 48 slots. The first 40 are filled and the language sets
// the other 8 to nullptr, the first of which ends the sequence; at 251 ticks each, the 40 lines
// take 10040 ticks. Filling every slot would leave no empty entry to end at, and an empty one in
// the middle would hide the lines after it. Lines that are only a name stand without LANG_N. The
// header's extern declaration gives this const array external linkage, so its include must stay.
const char *const stringlets[ZK_STRINGLETS] = {
    LANG_N("CONGRATULATIONS!"),
    LANG_N("You have completed.."),
    "Zorvane Kestrix II",
    // Who made it.
    LANG_N("Made by the founding engineers"),
    LANG_N("of Zorvane Kestrix II"),
    LANG_N("Rules of the cube: the puzzle desk"),
    LANG_N("Engine and flow: the loop keepers"),
    LANG_N("Blocks and pictures drawn by code"),
    LANG_N("Music and effects: the sound desk"),
    LANG_N("Thirty-five levels, each one"),
    LANG_N("proved winnable before it shipped"),
    LANG_N("Lettering: the DejaVu fonts"),
    // What it is built with.
    LANG_N("Built with"),
    "Allegro 4",
    "AllegroGL",
    LANG_N("OpenGL on Mesa"),
    LANG_N("libmpg123 for the music"),
    LANG_N("LAME for the encoding"),
    LANG_N("GoogleTest for the checks"),
    LANG_N("CMake and g++ for the build"),
    LANG_N("Thanks to everyone who turned"),
    LANG_N("the cube until something broke"),
    LANG_N("and to everyone who"),
    LANG_N("sent in a report"),
    // How it was made.
    LANG_N("A cube of planes,"),
    LANG_N("turned a quarter at a time."),
    LANG_N("Every block falls forward,"),
    LANG_N("every run of three is gone."),
    LANG_N("Sixty steps a second,"),
    LANG_N("however slow the frame."),
    LANG_N("Plain records, free functions,"),
    LANG_N("one module to a folder."),
    LANG_N("Every frame counted,"),
    LANG_N("every triangle too."),
    LANG_N("Tested on a screen"),
    LANG_N("that nobody ever looked at."),
    LANG_N("Thank you for playing"),
    LANG_N("all thirty-five levels."),
    LANG_N("See you on the next cube."),
    LANG_N("NO CARRIER"),
};
