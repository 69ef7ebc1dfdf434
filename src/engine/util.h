// Small shared helpers. Each keeps its own exact behaviour where it differs
// from the standard library's look-alike (see the comments in util.cpp).
#pragma once

#include <cstddef>

float mwk_length(float x, float y);
int mwk_wrap(int low, int value, int high);
int mwk_stoi(const char *text);
int mwk_count(char **array);
char **mwk_explode(const char *separators, const char *source);
void mwk_explode_free(char **array);

// Replaces every byte of `text` outside ASCII with '?'. Allegro's own text
// functions (its configuration reader, its formatting) take text as UTF-8
// and never return from some malformed sequences (a six-byte lead such as
// 0xFD followed by continuation bytes); text from a file goes through here
// where the game's own would be ASCII.
void mwk_text_make_ascii(char *text, size_t size);

// The length in bytes of the well-formed UTF-8 character at `text` (1 to 4),
// or 0 where it is malformed (an overlong form, a surrogate, a code above
// U+10FFFF, a sequence cut short), the terminator included.
size_t mwk_utf8_length(const char *text);
// Whether the text up to its terminator is well-formed UTF-8.
bool mwk_utf8_valid(const char *text);
// Replaces each byte of `text` (up to its terminator or `size`) that starts
// no well-formed UTF-8 character with '?'; and a character cut short by the
// end of `size` too.
void mwk_text_make_utf8(char *text, size_t size);

// The text of an error number in English whatever language the game speaks:
// the log stays English for the maintainer (strerror follows the messages'
// language).
const char *mwk_error_text(int errnum);
