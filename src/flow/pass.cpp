// The pass shared by every state: at most one logic step, then a frame or a
// skip. Timing is in milliseconds; logic in ticks of 1/60 second.
#include <allegro.h>

#include <chrono>

#include "engine/system.h"
#include "flow/flow.h"
#include "frontend/globals.h"
#include "game/score.h"

flow_record flow;

void sys_rest(int8_t threshold)
{
    if (flow.headless)
        return;
    if (mwk_system.settings && mwk_settings_task(mwk_system.settings) <= threshold)
        rest(1);
}

static void advance_phase()
{
    mwk_system.anim_phase += 0.01f;
    if (mwk_system.anim_phase >= FLOW_TWO_PI)
        mwk_system.anim_phase -= FLOW_TWO_PI;
}

int flow_take_tick()
{
    if (flow.headless) {
        if (flow.cut_short && flow.steps >= flow.last_step) {
            flow.cut_reached = 1;
            return 0;
        }
        // The 60 Hz timer's share of the work, once per step.
        zk_score_count_pending();
    } else if (mwk_system.tick.exchange(0) == 0) {
        return 0;  // ticks that came while a pass was busy merge into this one
    }
    advance_phase();
    flow.steps++;
    return 1;
}

// The close button, SIGTERM and SIGINT raise the engine's flag from other
// threads; this is where the flow reads it. Headless play of a game cut
// short ends at its last step the same way.
int flow_leaving() { return mwk_quit_requested() || flow.cut_reached; }

int flow_frame_due() { return flow.headless || fskip_hold <= 0.0f; }

int flow_draws_pictures() { return !flow.headless && fskip_hold <= 0.0f; }

// Wall-clock milliseconds: a frame that waits for the buffer flip costs time
// even when it costs no processor time.
static double now_ms()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void flow_frame_or_skip(void (*draw)(), void (*undrawn)())
{
    if (flow.headless) {
        if (undrawn)
            undrawn();
        return;
    }
    if (fskip_hold > 0.0f) {
        // Behind: pay off one frame's worth of the last slow frame.
        fskip_hold -= FLOW_FRAME_MS;
        sys_rest(1);
        if (undrawn)
            undrawn();
        return;
    }
    const double start = now_ms();
    if (flow_output.frame_start)
        flow_output.frame_start();
    if (draw)
        draw();
    if (flow_output.frame_end)
        flow_output.frame_end();
    fskip_hold = static_cast<float>(now_ms() - start) - FLOW_FRAME_MS;
    sys_rest(0);
}

void flow_curtain_white(float strength)
{
    fader = fadeg = fadeb = 1.0f;
    fadea = strength;
}

namespace {
void (*fade_extra_step)();
void (*fade_draw)();

void draw_with_curtain()
{
    if (fade_draw)
        fade_draw();
    if (flow_output.curtain)
        flow_output.curtain();
}
}  // namespace

void flow_fade_to_white(void (*extra_step)(), void (*draw)())
{
    fade_extra_step = extra_step;
    fade_draw = draw;
    // The gamepad is not read while the curtain closes.
    while (fadea < 1.0f && !flow_leaving()) {
        if (flow_take_tick()) {
            flow_fade_out_all();
            fadea += 0.01f;
            if (fadea > 1.0f)
                fadea = 1.0f;
            flow_poll_audio();
            if (fade_extra_step)
                fade_extra_step();
        }
        flow_frame_or_skip(draw_with_curtain, nullptr);
    }
}
