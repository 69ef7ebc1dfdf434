// The controllers' outside inputs: the [Gamepad] section of kestrix.cfg
// (first byte even) and the player's mapping file gamecontrollerdb.txt (odd),
// each through the functions the game calls; and every line of either as a
// line of the test-only controller input. A validated section binds every
// control to a known button or none, never one button twice, and the
// screens name them; the mapping file goes to SDL's parser whole.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/paths.h"
#include "engine/settings.h"
#include "engine/system.h"
#include "frontend/screen_items.h"
#include "input/pad_buttons.h"
#include "input/vgamepad.h"
#include "pad/pad_map.h"
#include "pad/pad_mappings.h"
#include "pad/pad_test_line.h"
#include "support.h"

namespace {

void check_gamepad_section(const uint8_t *data, size_t size)
{
    const std::string text = "[Gamepad]\n" + std::string(reinterpret_cast<const char *>(data), size);
    if (!fuzz_write_file(fuzz_path("user", "kestrix.cfg"), reinterpret_cast<const uint8_t *>(text.data()),
                         text.size()))
        return;
    mwk_settings *s = mwk_settings_load();
    if (!s)
        std::abort();
    const mwk_desktop desktop{1, 1280, 1024, 32};
    mwk_settings_validate(s, &desktop);
    for (int i = 0; i < MWK_CONTROL_COUNT; ++i) {
        if (s->pad[i] != MWK_PAD_NONE && (s->pad[i] < 0 || s->pad[i] >= PAD_BUTTONS))
            std::abort();
        for (int j = 0; j < i; ++j)
            if (s->pad[i] != MWK_PAD_NONE && s->pad[i] == s->pad[j])
                std::abort();
    }
    // Every press of every button means at most one control (Start aside, Cancel's stand-in).
    for (int32_t b = 0; b < PAD_BUTTONS; ++b) {
        const uint32_t controls = pad_map_controls(s->pad, pad_bit(b));
        if (controls & (controls - 1))
            std::abort();
    }
    mwk_system.settings = s;
    vgamepad.from_pad = 1;
    for (uint8_t family = 0; family < 3; ++family) {
        vgamepad.pad_family = family;
        menu_controls_table_items(-1);
        for (int i = 0; i < MWK_CONTROL_COUNT; ++i)
            menu_control_name(i);
    }
    vgamepad.from_pad = 0;
    mwk_system.settings = nullptr;
    std::free(s);
}

void check_mapping_file(const uint8_t *data, size_t size)
{
    const std::string path = mwk_path(MWK_FILE_PAD_MAPPINGS);
    if (!fuzz_write_file(path, data, size))
        return;
    std::string text, why;
    if (pad_mappings_read(path, &text, &why) != PAD_MAPPINGS_READ || text.size() != size)
        std::abort();
    pad_mappings_add(text);
}

void check_test_lines(const uint8_t *data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
    for (std::string line; std::getline(in, line);) {
        const pad_test_line l = pad_test_parse(line);
        const bool buttoned = l.kind == PAD_TEST_PRESS || l.kind == PAD_TEST_DOWN || l.kind == PAD_TEST_UP;
        if (buttoned && (l.button < 0 || l.button > PAD_BUTTON_DPAD_RIGHT))
            std::abort();
        if (l.kind == PAD_TEST_AXIS && (l.axis < 0 || l.axis > 5 || l.value < -32768 || l.value > 32767))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool sdl = SDL_Init(SDL_INIT_GAMECONTROLLER) == 0;
    (void)sdl;
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        check_gamepad_section(data + 1, size - 1);
    else
        check_mapping_file(data + 1, size - 1);
    check_test_lines(data + 1, size - 1);
    return 0;
}
