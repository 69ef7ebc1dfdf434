/*
 * Collects prints with their place, flags and colour, then sends them to a target in list order.
 * Wave changes travel in the same list as items without text, so an item's place decides which
 * prints they affect. Drawing wraps that pass in a single begin and end.
 */
#include "frontend/text_list.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>

#include "engine/system.h"
#include "frontend/text.h"
#include "world/resources.h"

void zk_text_put(zk_text_list &list, float x, float y, int flags, zk_rgb color,
                 const std::string &text)
{
    list.push_back({text, x, y, flags, color, false, 0.0f});
}

void zk_text_add(zk_text_list &list, float x, float y, int flags, zk_rgb color,
                 const char *format, ...)
{
    char buf[ZK_TEXT_BUFFER];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    // A cut at the buffer's end can fall inside a multi-byte character.
    zk_text_trim_utf8(buf);
    zk_text_put(list, x, y, flags, color, buf);
}

void zk_text_set_wave(zk_text_list &list, float wave)
{
    list.push_back({std::string(), 0.0f, 0.0f, 0, {0, 0, 0}, true, wave});
}

void zk_text_put_glowing(zk_text_list &list, bool glow, int detail, float x, float y,
                         int flags, zk_rgb color, const std::string &text)
{
    // The glow is appended first, so the text itself is printed last. A detail other than 0 or 1
    // adds no glow.
    if (glow) {
        if (detail == 1) {
            zk_text_put(list, x, y - 2, flags, {155, 55, 55}, text);
            zk_text_put(list, x, y + 2, flags, {155, 55, 55}, text);
        } else if (detail == 0) {
            zk_text_put(list, x, y, flags, {255, 155, 155}, text);
        }
    }
    zk_text_put(list, x, y, flags, color, text);
}

namespace {
int clamp_byte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
}  // namespace

int zk_rgb_color(zk_rgb c)
{
    return makecol(clamp_byte(c.r), clamp_byte(c.g), clamp_byte(c.b));
}

void zk_text_list_emit(const zk_text_list &list, const zk_text_target *target, FONT *measure)
{
    for (const zk_text_item &item : list) {
        // The wave is set before the target is checked, and the last value stays in force after
        // the list ends.
        if (item.sets_wave)
            mwk_system.wave_amplitude = item.wave;
        if (target && !item.text.empty())
            zk_printf_to(target, measure, item.flags, item.x, item.y, -1.0f,
                         zk_rgb_color(item.color), "%s", item.text.c_str());
    }
}

void zk_text_list_draw(const zk_text_list &list)
{
    FONT *measure = zk_text_font();
    // The whole list is one batch: one draw for all of its text.
    const zk_text_target *target = zk_text_gl_begin(measure, zk_resources.fonts[0]);
    // Runs even when begin gave no target, so that the wave changes still happen.
    zk_text_list_emit(list, target, measure);
    if (target)
        zk_text_gl_end();
}
