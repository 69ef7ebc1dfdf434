// Text broken into lines that fit a width, at the spaces between words.
#pragma once

#include <string>
#include <vector>

struct FONT;

// Lines of at most `width` units as `measure` measures them (without a font,
// every character counts ZK_WRAP_CHAR_WIDTH units); a word wider than the
// width gets a line of its own.
std::vector<std::string> zk_text_wrap(FONT *measure, const std::string &text, int width);

// The game font's average character width, for measuring without the font.
enum { ZK_WRAP_CHAR_WIDTH = 11 };
