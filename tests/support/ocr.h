// Reading the game's text off a picture of its view with tesseract (from
// the tesseract-ocr package), as a person reads the screen.
#pragma once

#include <string>

#include "support/harness.h"

namespace kx {

// The command that runs tesseract, on one thread. Its OpenMP threads wait
// for each other by spinning: on a machine whose processors are all busy
// (the game, other tests beside it) a page that takes it a fifth of a second
// alone took it more than the half minute a test gives it.
inline const char *const TESSERACT = "OMP_THREAD_LIMIT=1 tesseract";

// What lies under the text to be read. The game's text is always lighter
// than what it is printed on (its blending adds it).
enum class backdrop {
    dark,    // darker than any text: the menus, the veiled screens
    banded,  // changing from row to row, not along a row: the HUD's bar
    lit,     // lighter than the text's surroundings, but never as light as the
             // text: a chosen row lit over the lighter squares of the menus
};

// The text tesseract reads in the part `r` of the picture file `png` (the
// view, as capture_game_view saved it). The part is first made dark ink on
// white (tesseract reads that): inverted when its backdrop is dark, each
// pixel's rise above the median of its row when banded, the pixels near
// white alone when lit. Then it is scaled up
// `scale` times. Lines end in '\n'; "" when nothing could be read.
// `language` names tesseract's model (Debian's tesseract-ocr-LLL): "eng",
// "deu", "fra", "spa", "por", "rus".
std::string ocr(const std::string &png, const rect &r, backdrop under, int scale = 3,
                const std::string &language = "eng");

// The same for the text box of a line of the 640 x 480 screen space.
std::string ocr_line(const std::string &png, const image &img, backdrop under, double x, double y,
                     double half_width, const std::string &language = "eng");

// The text tesseract reads in the part `r` of a picture whose backdrop is
// neither plain nor banded (the menus' moving pattern): the pixels that pass
// `ink` are the text, the rest white; scaled up `scale` times. `scratch` is
// a file name for the picture tesseract reads.
std::string ocr_ink(const std::string &scratch, const image &img, const rect &r, bool (*ink)(const rgb &),
                    const std::string &language, int scale = 3);

// Whether `text` holds `words`, ignoring the case of letters (of every
// script), white space and quotes (tesseract reads those less surely than
// letters).
bool reads(const std::string &text, const std::string &words);

}  // namespace kx
