// The game font with the letters of every language the screens speak: the
// characters of data/system.dat's font (printable ASCII) and, beyond them,
// accented Latin letters, Cyrillic and typographic punctuation drawn from
// the outlines the font was made from, as the data builder draws its own.
#pragma once

#include <cstddef>
#include <string>

struct FONT;
struct zk_font_outlines;

struct zk_letter_range {
    int first, last;  // inclusive
};

// The characters beyond the font's own that a catalogue may use, in
// ascending order.
extern const zk_letter_range zk_extra_letters[];
extern const size_t zk_extra_letter_ranges;

// Whether a character is one of zk_extra_letters.
bool zk_extra_letter(int code);

// A new font (free it with destroy_font) holding `base`'s characters and
// every extra character the outlines have a glyph for, each a monochrome
// cell of base's line as the data builder makes them. NULL, with the reason
// in `why`, when base is not a monochrome font or the outlines cannot be
// read or do not give base's line.
FONT *zk_font_with_extra_letters(FONT *base, const zk_font_outlines &outlines, std::string *why);
