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
