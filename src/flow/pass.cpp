// The pass shared by every state: at most one logic step, then a frame or a
// skip. Timing is in milliseconds; logic in ticks of 1/60 second.
#include <allegro.h>

#include <chrono>

#include "engine/log.h"
#include "engine/system.h"
#include "engine/timers.h"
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
    } else if (flow.pass_frame == FLOW_PASS_IDLE) {
        // This pass has decided to draw nothing, seeing no step due: a tick
        // that came since waits for the next pass, which comes at once.
        return 0;
    } else {
        const uint8_t tick = mwk_system.tick.exchange(0);
        if (tick == 0)
            return 0;  // ticks that came while a pass was busy merge into this one
        flow.step_tick = tick;
    }
    advance_phase();
    flow.steps++;
    flow.steps_since_frame++;
    flow.pass_stepped = 1;
    return 1;
}

// The close button, SIGTERM and SIGINT raise the engine's flag from other
// threads; this is where the flow reads it. Headless play of a game cut
// short ends at its last step the same way.
int flow_leaving() { return mwk_quit_requested() || flow.cut_reached; }

namespace {

// Steps the next frame would show: those since the last frame, and the one
// of a tick this pass has yet to take.
uint32_t steps_to_show()
{
    const bool tick_due = !flow.pass_stepped && mwk_system.tick.load() != 0;
    return flow.steps_since_frame + (tick_due ? 1u : 0u);
}

int frame_wanted(uint32_t steps)
{
    if (steps == 0 || fskip_hold > 0.0f)
        return 0;
    if (flow.background == FLOW_UNSEEN)
        return 0;
    return flow.background == FLOW_IN_FRONT || steps >= FLOW_BACKGROUND_STEPS_PER_FRAME;
}

int pass_draws()
{
    if (flow.pass_frame == FLOW_PASS_UNDECIDED) {
        const uint32_t steps = steps_to_show();
        flow.pass_frame = steps == 0             ? FLOW_PASS_IDLE
                          : frame_wanted(steps) ? FLOW_PASS_DRAWS
                                                : FLOW_PASS_UNDRAWN;
    }
    return flow.pass_frame == FLOW_PASS_DRAWS;
}

void note_frame_drawn()
{
    flow.frames++;
    if (flow.steps_since_frame == 0)
        flow.frames_repeated++;
    else
        flow.steps_undrawn += flow.steps_since_frame - 1;
    flow.steps_since_frame = 0;
}

// Wall-clock milliseconds: a frame that waits for the buffer flip costs time
// even when it costs no processor time.
double now_ms()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The end of every pass: sleeps until the next tick unless a frame is
// owed at once, then follows the window as the desktop left it.
void end_pass()
{
    flow.pass_frame = FLOW_PASS_UNDECIDED;
    flow.pass_stepped = 0;
    if (mwk_system.tick.load() == 0 && !frame_wanted(flow.steps_since_frame))
        mwk_timer_wait(FLOW_LONGEST_SLEEP_MS);
    if (flow_output.follow_window)
        flow.background = static_cast<int8_t>(flow_output.follow_window());
}

}  // namespace

int flow_frame_due() { return flow.headless || pass_draws(); }

int flow_draws_pictures() { return !flow.headless && pass_draws(); }

void flow_frame_or_skip(void (*draw)(), void (*undrawn)())
{
    if (flow.headless) {
        if (undrawn)
            undrawn();
        return;
    }
    if (!pass_draws()) {
        if (flow.pass_stepped && fskip_hold > 0.0f) {
            // Behind: this step pays off one frame's worth of the last slow frame.
            fskip_hold -= FLOW_FRAME_MS;
            sys_rest(1);
        }
        if (undrawn)
            undrawn();
        end_pass();
        return;
    }
    const double start = now_ms();
    if (flow_output.frame_start)
        flow_output.frame_start();
    if (draw)
        draw();
    if (flow_output.frame_end)
        flow_output.frame_end();
    note_frame_drawn();
    fskip_hold = static_cast<float>(now_ms() - start) - FLOW_FRAME_MS;
    sys_rest(0);
    end_pass();
}

void flow_log_pace()
{
    const mwk_settings *s = mwk_system.settings;
    if (flow.headless || !s || !s->statistics)
        return;
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG,
            "Frames drawn: %u for %u logic steps (%u drawn twice, %u steps not drawn, %u to draw)",
            static_cast<unsigned>(flow.frames), static_cast<unsigned>(flow.steps),
            static_cast<unsigned>(flow.frames_repeated), static_cast<unsigned>(flow.steps_undrawn),
            static_cast<unsigned>(flow.steps_since_frame));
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
