// Text a screen shows, built as a list before it is drawn, so that what a
// screen shows can be read without a display.
#pragma once

#include <string>
#include <vector>

struct FONT;
struct zk_text_target;

struct zk_rgb {
    int r, g, b;
};

struct zk_text_item {
    std::string text;  // already formatted; drawn verbatim
    float x, y;
    int flags;         // TEXT_FX_*
    zk_rgb color;
    bool sets_wave;    // set mwk_system.wave_amplitude to `wave` before drawing
    float wave;
};

using zk_text_list = std::vector<zk_text_item>;

// Formats like printf (cut to the printer's buffer) and appends.
void zk_text_add(zk_text_list &list, float x, float y, int flags, zk_rgb color,
                 const char *format, ...) __attribute__((format(printf, 6, 7)));
// Appends text as it is.
void zk_text_put(zk_text_list &list, float x, float y, int flags, zk_rgb color,
                 const std::string &text);
// Changes the wave radius for the items that follow.
void zk_text_set_wave(zk_text_list &list, float wave);

// A glow: extra prints of the same text before it. With detail 1, two in
// (155, 55, 55) 2 units below and above; with detail 0, one in (255, 155, 155).
void zk_text_put_glowing(zk_text_list &list, bool glow, int detail, float x, float y,
                         int flags, zk_rgb color, const std::string &text);

// Draws the list with the game's font at z = -1.0 in the current projection.
void zk_text_list_draw(const zk_text_list &list);
// Prints the list's items through the printer to `target`, measured with
// `measure`, as zk_text_list_draw does; the wave radius changes as the list
// asks, also without a target.
void zk_text_list_emit(const zk_text_list &list, const zk_text_target *target, FONT *measure);

// Allegro colour of an item colour, each component kept within 0 .. 255.
int zk_rgb_color(zk_rgb c);

// Common colours of the menus.
constexpr zk_rgb ZK_TITLE_RGB{105, 205, 205};
constexpr zk_rgb ZK_ITEM_RGB{205, 205, 205};
constexpr zk_rgb ZK_RED_RGB{205, 105, 105};
constexpr zk_rgb ZK_GREEN_RGB{105, 205, 105};
constexpr zk_rgb ZK_WHITE_RGB{255, 255, 255};
