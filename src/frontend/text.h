// The one text printer: formats, places, and draws with shadow, wave and
// sparks. Every piece of text on screen goes through zk_printf_ex.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

struct FONT;

// Applied in this order; they combine freely.
enum {
    TEXT_FX_CENTER = 1,    // centred on the point, both ways
    TEXT_FX_WAVE = 2,      // character by character, each on a circle
    TEXT_FX_HCENTER = 4,
    TEXT_FX_VCENTER = 8,
    TEXT_FX_RIGHT = 16,    // the text ends at the point
    TEXT_FX_SPARKS = 32,   // with TEXT_FX_WAVE: letters throw particles
    TEXT_FX_SHADOW = 64,   // a half-bright copy 2 units below, drawn first
};

// Formatted text is cut to fit this many bytes with its terminator.
enum { ZK_TEXT_BUFFER = 512 };

// Where the pieces of a printed text go. The game draws them (text_gl.cpp)
// and throws sparks into the particle pool; tests record them.
struct zk_text_target {
    void (*piece)(void *ctx, const char *text, float x, float y, float z, int color);
    void (*spark)(void *ctx, float x, float y, float z, uint8_t life, uint8_t kind);
    void *ctx;
};

// Draws `format` and its arguments at once into the current OpenGL frame.
// measure_font measures; the glyphs come from the game's glyph atlas when it
// was made from measure_font, else from gl_font (its AllegroGL conversion).
// y grows upward and glyphs hang below their origin. Nothing happens
// without fonts.
void zk_printf_ex(FONT *measure_font, FONT *gl_font, int flags, float x, float y, float z,
                  int color, const char *format, ...);

// Opens a batch of prints with those fonts: every piece emitted to the
// returned target is drawn by zk_text_gl_end, from the atlas in one batch of
// quads, or else through AllegroGL print by print. NULL (and nothing to end)
// without a font to draw with. Batches do not nest.
const zk_text_target *zk_text_gl_begin(FONT *measure_font, FONT *gl_font);
void zk_text_gl_end();

// The same printer with another destination for its pieces.
void zk_printf_to(const zk_text_target *target, FONT *measure_font, int flags, float x,
                  float y, float z, int color, const char *format, ...);
void zk_vprintf_to(const zk_text_target *target, FONT *measure_font, int flags, float x,
                   float y, float z, int color, const char *format, va_list args);

// Places and draws text that is already formatted; it is never read as a
// format. Adds its triangles to zk_frame.tris.
void zk_text_emit(const zk_text_target *target, FONT *measure_font, int flags, float x,
                  float y, float z, int color, const char *text);

// Cuts a character that a byte limit left unfinished off the end of `text`
// (UTF-8), so that a cut text never ends in half a character.
void zk_text_trim_utf8(char *text);
// Formats like snprintf into `out` (`size` bytes), a cut text never ending
// in half a character: for a line kept in a buffer of its own.
void zk_text_format(char *out, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));

// The text in capitals, letter by letter beyond ASCII too (Allegro's
// utoupper: accented Latin letters, Cyrillic).
std::string zk_text_upper(const std::string &text);

// The detail setting (1 before the settings exist).
int zk_detail();

// The half-bright colour of a shadow.
int zk_text_shadow_color(int color);
