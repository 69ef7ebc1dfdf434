// Text broken into lines that fit a width, at the spaces between words, and
// inside a word that is wider than a line by itself.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct FONT;

// Lines of at most `width` units as `measure` measures them (without a font,
// every character counts ZK_WRAP_CHAR_WIDTH units); a word wider than the
// width is broken between two characters, as late as it fits. Only a single
// character wider than the width makes a wider line.
std::vector<std::string> zk_text_wrap(FONT *measure, const std::string &text, int width);

// At most `most` lines of zk_text_wrap; when the text takes more, the last
// line shown ends in "..." (shortened to keep within the width).
std::vector<std::string> zk_text_wrap_lines(FONT *measure, const std::string &text, int width, size_t most);

// The game font's average character width, for measuring without the font.
enum { ZK_WRAP_CHAR_WIDTH = 11 };
