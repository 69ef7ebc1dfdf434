// Range checks of the settings, each correction logged with the rejected value.
#include "engine/log.h"
#include "engine/settings.h"

namespace {

// The largest window side that OpenGL renderers draw into; a larger window
// crashes the renderer while the mode is being set.
const int32_t LARGEST_SIDE = 16384;

// Both texts are printf formats with one %d, filled before value is overwritten so that the log
// shows what was rejected. A value already in low..high passes without a log line.
void clamp_logged(int32_t &value, int32_t low, int32_t high, const char *below, const char *above)
{
    if (value < low) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, below, value);
        value = low;
    } else if (value > high) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, above, value);
        value = high;
    }
}

// -1 takes the desktop's size, then anything outside smallest..LARGEST_SIDE
// becomes the fallback.
void validate_side(int32_t &side, int desktop_ok, int desktop_side, int32_t fallback,
                   const char *no_desktop, const char *invalid, int32_t smallest)
{
    // The desktop's size is filled in before the range test and so has to pass it too: a desktop
    // 20000 wide is logged as invalid and gives 640.
    if (side == -1) {
        if (desktop_ok) {
            side = desktop_side;
        } else {
            mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s", no_desktop);
            side = fallback;
        }
    }
    // An outlier goes to the fallback, not to the nearest limit: a width of 20000 becomes 640, not
    // 16384. The fallback is not tested again, so callers must pass one inside the range.
    if (side < smallest || side > LARGEST_SIDE) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, invalid, side);
        side = fallback;
    }
}

const char *const CONTROL_NAMES[MWK_CONTROL_COUNT] = {"Up", "Down", "Left", "Right", "RotLeft",
                                                      "RotRight", "Ok", "Cancel", "CamLeft", "CamRight"};

// A controller button outside the known ones, or one an earlier control
// already has, leaves its control without a button: one press never means
// two controls.
void validate_pad_buttons(int32_t *pad)
{
    for (int i = 0; i < MWK_CONTROL_COUNT; ++i) {
        if (pad[i] == MWK_PAD_NONE)
            continue;
        if (pad[i] < 0 || pad[i] >= MWK_PAD_INPUTS) {
            mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Invalid gamepad button for %s, left unbound (%d)", CONTROL_NAMES[i],
                    pad[i]);
            pad[i] = MWK_PAD_NONE;
            continue;
        }
        // Only earlier entries are compared, and those are already settled, so the first control
        // in the order keeps a shared button: with 11 on both Up and Down, Down becomes -1.
        for (int j = 0; j < i; ++j)
            if (pad[j] == pad[i]) {
                mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Gamepad button %d of %s is taken by %s, left unbound", pad[i],
                        CONTROL_NAMES[i], CONTROL_NAMES[j]);
                pad[i] = MWK_PAD_NONE;
                // Without this break the entry, now -1, would also match an earlier unbound
                // control and log a second, false conflict.
                break;
            }
    }
}

// Limits a value to 0..255 without a log line: 300 gives 255 and -5 gives 0.
int32_t clamp_byte(int32_t value)
{
    return value < 0 ? 0 : value > 255 ? 255 : value;
}

}  // namespace

// Corrects the record in place. Both pointers are dereferenced unchecked, so neither may be null.
void mwk_settings_validate(mwk_settings *s, const mwk_desktop *desktop)
{
    if (s->depth == -1)
        s->depth = desktop->depth;
    // This also judges a depth just taken from the desktop, whether or not its ok is set: 24
    // becomes 16.
    if (s->depth != 16 && s->depth != 32) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Invalid screen bit depth, reverting to 16 (%d)", s->depth);
        s->depth = 16;
    }

    validate_side(s->width, desktop->ok, desktop->width, 640,
                  "Unable to autodetect screen width, reverting to 640",
                  "Invalid screen width, reverting to 640 (%d)", 320);
    validate_side(s->height, desktop->ok, desktop->height, 480,
                  "Unable to autodetect screen height, reverting to 480",
                  "Invalid screen height, reverting to 480 (%d)", 240);

    // Not a clamp: -1 turns into 1 here, where clamping would give 0.
    if (s->fullscreen != 0 && s->fullscreen != 1) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Invalid screen mode, reverting to 1 (%d)", s->fullscreen);
        s->fullscreen = 1;
    }

    clamp_logged(s->detail, 0, 1, "Invalid detail setting, reverting to minimum - 0 (%d)",
                 "Invalid detail setting, reverting to maximum - 1 (%d)");
    clamp_logged(s->block_symbols, 0, 1, "Invalid block symbols setting, reverting to minimum - 0 (%d)",
                 "Invalid block symbols setting, reverting to maximum - 1 (%d)");
    // clamp_logged works through a plain reference, so it gets a local copy; the shared field
    // itself is touched by one atomic load and one atomic store.
    int32_t task = mwk_settings_task(s);
    clamp_logged(task, 0, 2, "Invalid task timing setting, reverting to minimum - 0 (%d)",
                 "Invalid task timing setting, reverting to maximum - 2 (%d)");
    mwk_settings_set_task(s, task);
    clamp_logged(s->resource_flushing, 0, 1,
                 "Invalid resource flushing setting, reverting to minimum - 0 (%d)",
                 "Invalid resource flushing setting, reverting to maximum - 1 (%d)");
    clamp_logged(s->statistics, 0, 1, "Invalid statistics setting, reverting to minimum - 0 (%d)",
                 "Invalid statistics setting, reverting to maximum - 1 (%d)");
    // The value indexes mwk_language_codes, so MWK_LANGUAGE_COUNT itself is already out of range.
    if (s->language < 0 || s->language >= MWK_LANGUAGE_COUNT) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Invalid language setting, reverting to system (%d)", s->language);
        s->language = MWK_LANGUAGE_SYSTEM;
    }
    s->music = clamp_byte(s->music);
    s->sfx = clamp_byte(s->sfx);
    validate_pad_buttons(s->pad);
}
