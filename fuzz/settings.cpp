// The settings reader: user/kestrix.cfg made from the input, read and
// validated as at start-up, bound to the virtual gamepad and shown by the
// option screens. The validated settings, saved as at a clean exit, must
// read back as they were.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/settings.h"
#include "engine/system.h"
#include "flow/menus/menu_screen.h"
#include "frontend/screen_items.h"
#include "input/vgamepad.h"
#include "support.h"

namespace {

bool in_range(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// What validation promises the rest of the game.
bool valid(const mwk_settings &s)
{
    return (s.depth == 16 || s.depth == 32) && in_range(s.width, 320, 16384) &&
           in_range(s.height, 240, 16384) && in_range(s.fullscreen, 0, 1) &&
           in_range(s.detail, 0, 1) && in_range(mwk_settings_task(&s), 0, 2) &&
           in_range(s.resource_flushing, 0, 1) && in_range(s.statistics, 0, 1) &&
           in_range(s.music, 0, 255) && in_range(s.sfx, 0, 255);
}

void show_option_screens(mwk_settings *s)
{
    mwk_system.settings = s;
    menu_controls_table_items(-1);
    menu_setperf_items();
    menu_setperf_rings();
    menu_setaudio_items();
    menu_setaudio_bars();
    menu_setaudio_off_items();
    mwk_system.settings = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!fuzz_write_file(fuzz_path("user", "kestrix.cfg"), data, size))
        return 0;
    mwk_settings *s = mwk_settings_load();
    if (!s)
        std::abort();
    // With and without a desktop size to fall back on.
    const mwk_desktop desktop{static_cast<int>(size & 1), 1280, 1024, 32};
    mwk_settings_validate(s, &desktop);
    if (!valid(*s))
        std::abort();
    vgamepad_set(s->controls);
    show_option_screens(s);

    mwk_settings_save(s);
    mwk_settings *again = mwk_settings_load();
    if (!again || std::memcmp(s, again, sizeof *s) != 0)
        std::abort();
    std::free(again);
    std::free(s);
    return 0;
}
