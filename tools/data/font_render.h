// Rendering a TrueType font into the contents of a monochrome Allegro font
// object: one range of characters, each a cell as wide as its advance and
// as high as the font's line. A monochrome font takes the colour of each print.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Renders characters `first`..`last` of `ttf_path` at `pixels` per em into
// the DAT_FONT encoding. Returns false and fills `error` on failure.
bool kdat_render_font(const std::string &ttf_path, int pixels, int first, int last,
                      std::vector<uint8_t> *object, std::string *error);
