// The game's outputs of the states of a level: their pictures (the cube, the
// HUD, the name entry), the OpenGL state and the sound, installed into the
// flow by main.
#include "audio/musica.h"
#include "flow/outputs.h"
#include "frontend/globals.h"
#include "frontend/hud.h"
#include "frontend/screens.h"
#include "game/game.h"
#include "game/pass.h"
#include "world/draw.h"

namespace {

// The cube as this pass's step saw it, or as it stands.
void draw_cube()
{
    if (const zk_level_sight *sight = flow_cube_sight())
        zk_level_draw(zk_game.level, flow.level_zoom, *sight);
    else
        zk_level_draw_standing(zk_game.level, flow.level_zoom);
}

void play_picture()
{
    const float spin = (flow.level_zoom - 1.0f) * 6.0f;
    flow_gl_rotate(spin, 1.0f, -1.0f, 0.0f);
    flow_gl_blend_off();
    draw_cube();
    flow_gl_rotate(spin, -1.0f, 1.0f, 0.0f);
    zk_hud_draw();
}

void level_end_picture()
{
    if (time_fx < 250) {
        const float spin = (flow.end_spin + flow.level_zoom - 1.0f) * 6.0f;
        flow_gl_rotate(spin, -1.0f, 1.0f, 0.0f);
        draw_cube();
        flow_gl_rotate(spin, 1.0f, -1.0f, 0.0f);
    }
    zk_hud_draw();
}

void draw(int8_t picture)
{
    switch (picture) {
    case FLOW_PICTURE_LEVEL_START:
        zk_hud_draw();
        fade_curtain();
        break;
    case FLOW_PICTURE_PLAY: play_picture(); break;
    case FLOW_PICTURE_HUD: zk_hud_draw(); break;
    case FLOW_PICTURE_LEVEL_END: level_end_picture(); break;
    case FLOW_PICTURE_GAME_OVER:
        zk_hud_draw();
        if (flow.name_entry == 1)
            zk_hiscore_entry();
        break;
    default: break;
    }
}

// Effects at pan 127; music started at volume 0, which the music pool fades in.
void sfx(const char *cue, uint8_t volume) { musica_play(MUSICA_POOL_SFX, cue, volume, 127); }
void music(const char *cue) { musica_play(MUSICA_POOL_MUS, cue, 0, 127); }

void poll_pools()
{
    musica_poll_pool(MUSICA_POOL_SFX);
    musica_poll_pool(MUSICA_POOL_MUS);
}

void poll_sfx() { musica_poll_pool(MUSICA_POOL_SFX); }
void poll_audio() { musica_poll(); }
void fade_out_all(int32_t flushing) { musica_fade_out_all(flushing); }
void stop_all() { musica_stop_all(); }
void stop_music() { musica_stop_pool(MUSICA_POOL_MUS); }

}  // namespace

void flow_output_install()
{
    flow_output = flow_output_record{cyclestart, cycleend, draw, fade_curtain,
                                     flow_gl_out_clear_colour, flow_gl_out_depth_test,
                                     flow_gl_out_fog, sfx, music, poll_pools, poll_sfx,
                                     poll_audio, fade_out_all, stop_all, stop_music,
                                     flow_follow_window};
}
