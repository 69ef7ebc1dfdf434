// The audio volumes, shown as bars: one unit of bar per step of volume, and
// "OFF" for a volume of 0.
#include <allegro.h>
#include <alleggl.h>

#include "engine/system.h"
#include "frontend/globals.h"
#include "frontend/gl2d.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "frontend/text.h"
#include "lang/lang.h"
#include "video/frame_stats.h"

namespace {

// Turns the two volume settings into bar parts and OFF labels, and draws the bars. volume_bars
// supplies values and positions to both list builders and reads the settings afresh on each call,
// so a bar and its label share a row and slide together with menu_fx.
struct volume_bar {
    int volume;
    float k;   // slide speed
    float y0;  // middle line
};

void volume_bars(volume_bar out[2])
{
    // Without settings both volumes read 0, so both rows show OFF.
    const mwk_settings *s = mwk_system.settings;
    out[0] = {s ? s->music : 0, 2.5f, -30.0f};
    out[1] = {s ? s->sfx : 0, 2.0f, -80.0f};
}

void draw_bar_part(const zk_bar_part &part)
{
    // The two gradients meet in white at the middle line and reach the full colour at the outer
    // edges.
    const zk_rgba white{1, 1, 1, 1};
    const zk_rgba edge = part.green ? zk_rgba{0, 1, 0, 1} : zk_rgba{1, 0, 0, 1};
    zk_gl_rect_vgrad(part.x0, part.y0, part.x1, part.y0 + 10.0f, white, edge);
    zk_gl_rect_vgrad(part.x0, part.y0 - 10.0f, part.x1, part.y0, edge, white);
}

}  // namespace

std::vector<zk_bar_part> menu_setaudio_bars()
{
    std::vector<zk_bar_part> parts;
    volume_bar bars[2];
    volume_bars(bars);
    for (const volume_bar &b : bars) {
        // The track is 255 units wide, so a volume needs no scaling: at rest, 100 gives green from
        // -35 to 65 and red from 65 to 220.
        const float left = -35.0f - b.k * menu_fx;
        const float right = 220.0f - b.k * menu_fx;
        if (b.volume > 0)
            parts.push_back({left, left + b.volume, b.y0, true});
        if (b.volume > 0 && b.volume < 255)
            parts.push_back({right - (255 - b.volume), right, b.y0, false});
    }
    return parts;
}

zk_text_list menu_setaudio_off_items()
{
    zk_text_list list;
    volume_bar bars[2];
    volume_bars(bars);
    for (const volume_bar &b : bars)
        if (b.volume == 0)
            zk_text_put(list, 220.0f - b.k * menu_fx, b.y0,
                        TEXT_FX_SHADOW | TEXT_FX_VCENTER | TEXT_FX_RIGHT, ZK_RED_RGB, lang_tr("OFF"));
    return list;
}

void menu_setaudio_bars_draw()
{
    glDisable(GL_TEXTURE_2D);
    for (const zk_bar_part &part : menu_setaudio_bars()) {
        draw_bar_part(part);
        // Two quads a part, two triangles each.
        zk_frame.tris += 4;
    }
    glEnable(GL_TEXTURE_2D);
}
