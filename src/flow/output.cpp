// The states' way out to the screen and the speakers: each call goes to the
// outputs the game installed (flow_output), and nowhere when there are none
// or the flow is headless. Effects sound only while Sfx is on, music only
// while Music is on.
#include "engine/system.h"
#include "flow/flow.h"
#include "game/cues.h"

flow_output_record flow_output;

namespace {

int setting_on(const int32_t mwk_settings::*field)
{
    return mwk_system.settings && mwk_system.settings->*field != 0;
}

// The output `hook` when the flow has outputs to use.
template <typename Hook>
Hook live(Hook hook)
{
    return flow.headless ? nullptr : hook;
}

void play_cue(const char *cue) { flow_sfx(cue); }

}  // namespace

void flow_draw_picture(int8_t picture)
{
    if (auto draw = live(flow_output.draw))
        draw(picture);
}

void flow_gl_clear_colour(float r, float g, float b)
{
    if (auto hook = live(flow_output.clear_colour))
        hook(r, g, b);
}

void flow_gl_depth_test(int on)
{
    if (auto hook = live(flow_output.depth_test))
        hook(on);
}

void flow_gl_fog(float start, float end)
{
    if (auto hook = live(flow_output.fog))
        hook(start, end);
}

void flow_sfx(const char *cue, uint8_t volume)
{
    auto hook = live(flow_output.sfx);
    if (hook && setting_on(&mwk_settings::sfx))
        hook(cue, volume);
}

void flow_music(const char *cue)
{
    if (setting_on(&mwk_settings::music))
        flow_music_always(cue);
}

void flow_music_always(const char *cue)
{
    if (auto hook = live(flow_output.music))
        hook(cue);
}

void flow_poll_pools()
{
    if (auto hook = live(flow_output.poll_pools))
        hook();
}

void flow_poll_sfx()
{
    if (auto hook = live(flow_output.poll_sfx))
        hook();
}

void flow_poll_audio()
{
    if (auto hook = live(flow_output.poll_audio))
        hook();
}

void flow_fade_out_all()
{
    auto hook = live(flow_output.fade_out_all);
    if (hook && mwk_system.settings)
        hook(mwk_system.settings->resource_flushing);
}

void flow_stop_all()
{
    if (auto hook = live(flow_output.stop_all))
        hook();
}

void flow_stop_music()
{
    if (auto hook = live(flow_output.stop_music))
        hook();
}

void flow_play_cues() { zk_cues_take(play_cue); }
