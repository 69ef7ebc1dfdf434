#include "frontend/text.h"

#include <allegro.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/system.h"
#include "engine/util.h"
#include "frontend/globals.h"
#include "video/frame_stats.h"

namespace {

// Sparks fly while a word gathers or fades, not while it stands: the intro
// holds combo_fx at 250 and bonus_fx at 0 in between.
bool sparks_running() { return combo_fx != 250 || bonus_fx != 0; }

struct placed {
    float x, y;
};

placed place(FONT *measure, int flags, float x, float y, const char *text)
{
    const int L = text_length(measure, text);
    const int H = text_height(measure);
    if (flags & TEXT_FX_CENTER) {
        x -= L / 2.0;
        y += H / 2.0;
    }
    if (flags & TEXT_FX_HCENTER)
        x -= L / 2.0;
    if (flags & TEXT_FX_VCENTER)
        y += H / 2.0;
    if (flags & TEXT_FX_RIGHT)
        x -= L;
    return {x, y};
}

void emit_whole(const zk_text_target *t, int flags, placed p, float z, int color,
                const char *text)
{
    // The shadow doubles the drawing of plain text: the detail setting saves it.
    if ((flags & TEXT_FX_SHADOW) && zk_detail() != 0)
        t->piece(t->ctx, text, p.x, p.y - 2.0f, z, zk_text_shadow_color(color));
    t->piece(t->ctx, text, p.x, p.y, z, color);
}

// The characters step one by one, each as many bytes as its UTF-8 sequence.
void emit_wave(const zk_text_target *t, FONT *measure, int flags, placed p, float z,
               int color, const char *text)
{
    const float A = mwk_system.wave_amplitude;
    const int H = text_height(measure);
    const int shadow = zk_text_shadow_color(color);
    float x = p.x;
    size_t i = 0;
    for (const char *c = text; *c; c += uwidth(c), ++i) {
        // Neighbouring glyphs sit one radian apart on the circle; the whole
        // pattern turns at twice the animation phase.
        const float a = static_cast<float>(i) + 2.0f * mwk_system.anim_phase;
        const float dx = std::cos(a) * A;
        const float dy = std::sin(a) * A;
        char glyph[8] = {};
        std::memcpy(glyph, c, static_cast<size_t>(uwidth(c)));
        const int w = text_length(measure, glyph);
        if ((flags & TEXT_FX_SPARKS) && sparks_running() && std::rand() % 10 == 0) {
            const float sx = x + dx + (w / 2);
            const float sy = p.y + dy - (H / 2);
            if (std::rand() % 10 == 0)
                t->spark(t->ctx, sx, sy, -3.0f, 30, 1);
            t->spark(t->ctx, sx, sy, -20.0f, 100, 0);
        }
        if (flags & TEXT_FX_SHADOW)
            t->piece(t->ctx, glyph, x + dx, p.y - 2.0f + dy, z, shadow);
        t->piece(t->ctx, glyph, x + dx, p.y + dy, z, color);
        x += w;
    }
}

}  // namespace

int zk_detail() { return mwk_system.settings ? mwk_system.settings->detail : 1; }

int zk_text_shadow_color(int color)
{
    return makecol(getr(color) / 2, getg(color) / 2, getb(color) / 2);
}

void zk_text_trim_utf8(char *text)
{
    size_t n = std::strlen(text);
    // Back to the lead byte of the last character; cut it when its sequence
    // is not whole.
    size_t lead = n;
    while (lead > 0 && n - lead < 4 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80)
        lead--;
    if (lead > 0 && static_cast<unsigned char>(text[lead - 1]) >= 0xC0) {
        if (mwk_utf8_length(text + lead - 1) == 0)
            text[lead - 1] = '\0';
    }
}

void zk_text_format(char *out, size_t size, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(out, size, format, args);
    va_end(args);
    zk_text_trim_utf8(out);
}

std::string zk_text_upper(const std::string &text)
{
    if (!mwk_utf8_valid(text.c_str()))
        return text;
    std::string upper;
    char one[8];
    const char *p = text.c_str();
    for (int c = ugetxc(&p); c != 0; c = ugetxc(&p)) {
        one[usetc(one, utoupper(c))] = '\0';
        upper += one;
    }
    return upper;
}

void zk_text_emit(const zk_text_target *target, FONT *measure_font, int flags, float x,
                  float y, float z, int color, const char *text)
{
    if (!target || !measure_font || !text)
        return;
    // Allegro's text routines take UTF-8 and never return from some
    // malformed sequences: a byte that starts no character shows as '?'.
    std::string checked;
    if (!mwk_utf8_valid(text)) {
        checked = text;
        mwk_text_make_utf8(&checked[0], checked.size());
        text = checked.c_str();
    }
    if (!*text)
        return;
    // Counted in characters: a glyph quad each, whatever its bytes.
    const size_t n = static_cast<size_t>(ustrlen(text));
    const placed p = place(measure_font, flags, x, y, text);
    if (flags & TEXT_FX_WAVE)
        emit_wave(target, measure_font, flags, p, z, color, text);
    else
        emit_whole(target, flags, p, z, color, text);
    // Two triangles per glyph quad, four with the shadow (counted by the
    // flag even where the detail setting left the shadow out).
    zk_frame.tris += static_cast<uint32_t>(n * ((flags & TEXT_FX_SHADOW) ? 4 : 2));
}

void zk_vprintf_to(const zk_text_target *target, FONT *measure_font, int flags, float x,
                   float y, float z, int color, const char *format, va_list args)
{
    if (!format)
        return;
    char buf[ZK_TEXT_BUFFER];
    buf[0] = '\0';
    uvszprintf(buf, sizeof buf, format, args);
    buf[sizeof buf - 1] = '\0';
    zk_text_trim_utf8(buf);
    zk_text_emit(target, measure_font, flags, x, y, z, color, buf);
}

void zk_printf_to(const zk_text_target *target, FONT *measure_font, int flags, float x,
                  float y, float z, int color, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    zk_vprintf_to(target, measure_font, flags, x, y, z, color, format, args);
    va_end(args);
}
