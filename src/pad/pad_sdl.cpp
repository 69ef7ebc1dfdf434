/*
 * Keeps the connected controllers open through SDL and turns their state into presses once a poll.
 * SDL's events open and close controllers and record button-downs; the state read afterwards is
 * merged with those, and pad_map's functions then add repeats and apply the bindings. These steps
 * share one file-wide record, reset when the subsystem starts and stops. Installing hooks pad_poll
 * into the virtual gamepad; pad_listen runs the same poll but returns a raw button.
 */
#include <SDL.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/system.h"
#include "input/vgamepad.h"
#include "pad/pad.h"
#include "pad/pad_map.h"
#include "pad/pad_mappings.h"
#include "pad/pad_test_input.h"

namespace {

// One open controller. The slot owns the SDL handle until disconnect or remove_pads closes it.
struct pad_slot {
    SDL_GameController *controller;
    SDL_JoystickID id;
    uint8_t family;
};

struct pad_record {
    std::vector<pad_slot> open;
    pad_repeat_record repeat;
    pad_buttons tapped = 0;  // went down since the last poll, though perhaps up again
    pad_buttons fresh = 0;   // pressed anew in the last poll, repeats left out
};

pad_record pads;

uint8_t family_of(SDL_GameController *controller)
{
    switch (SDL_GameControllerGetType(controller)) {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: return PAD_FAMILY_PLAYSTATION;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return PAD_FAMILY_NINTENDO;
    // Types not listed above fall back to the Xbox family, so a slot has a family whatever SDL
    // reports.
    default: return PAD_FAMILY_XBOX;
    }
}

std::string guid_of(SDL_GameController *controller)
{
    char text[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(controller)), text, sizeof text);
    return text;
}

const char *name_of(SDL_GameController *controller)
{
    const char *name = SDL_GameControllerName(controller);
    return name ? name : "unnamed controller";
}

void connect(int device)
{
    SDL_GameController *controller = SDL_GameControllerOpen(device);
    if (!controller) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Unable to open controller %d (%s)", device, SDL_GetError());
        return;
    }
    // The event that adds a controller carries a device index, which can shift as others come and
    // go; button and removal events carry the instance ID, so the slot is kept under that.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    for (const pad_slot &slot : pads.open)
        if (slot.id == id) {
            SDL_GameControllerClose(controller);  // the same one, opened again: SDL counts the openings
            return;
        }
    pads.open.push_back({controller, id, family_of(controller)});
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Controller connected: %s (GUID %s)", name_of(controller),
            guid_of(controller).c_str());
}

void disconnect(SDL_JoystickID id)
{
    for (size_t i = 0; i < pads.open.size(); ++i) {
        if (pads.open[i].id != id)
            continue;
        SDL_GameController *controller = pads.open[i].controller;
        // Name and GUID are read through the handle, so the log line must come before the close.
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Controller removed: %s (GUID %s)", name_of(controller),
                guid_of(controller).c_str());
        SDL_GameControllerClose(controller);
        pads.open.erase(pads.open.begin() + static_cast<long>(i));
        vgamepad.pad_lost = 1;
        return;
    }
}

void note_press(SDL_JoystickID id, int button)
{
    pads.tapped |= pad_bit(button);
    for (const pad_slot &slot : pads.open)
        if (slot.id == id)
            vgamepad.pad_family = slot.family;
}

void take_events()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: connect(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: disconnect(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN: note_press(event.cbutton.which, event.cbutton.button); break;
        default: break;
        }
    }
}

pad_buttons held_now()
{
    pad_buttons held = 0;
    for (const pad_slot &slot : pads.open) {
        SDL_GameController *c = slot.controller;
        // Stops short of LT and RT, which SDL reports as axes; pad_map_axes sets their bits below.
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX && b < PAD_BUTTON_LT; ++b)
            if (SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b)))
                held |= pad_bit(b);
        const pad_axes axes{SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                            SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY),
                            SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX),
                            SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY),
                            SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT),
                            SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)};
        held |= pad_map_axes(axes, PAD_DEAD_ZONE);
    }
    return held;
}

// The player's own mappings, beside the settings, after SDL's database and
// SDL_GAMECONTROLLERCONFIG (which SDL reads itself as it starts).
void add_player_mappings()
{
    const std::string path = mwk_path(MWK_FILE_PAD_MAPPINGS);
    std::string text, why;
    switch (pad_mappings_read(path, &text, &why)) {
    case PAD_MAPPINGS_NONE: return;
    case PAD_MAPPINGS_UNREADABLE:
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Controller mappings in %s not read: %s", path.c_str(), why.c_str());
        return;
    case PAD_MAPPINGS_READ: break;
    }
    const int added = pad_mappings_add(text);
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Controller mappings read from %s (%d)", path.c_str(), added);
}

int install_pads()
{
    // SIGINT and SIGTERM stay the game's (engine/quit.cpp).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Unable to start SDL's controllers (%s)", SDL_GetError());
        return 0;
    }
    // The mappings go in before the first poll opens a controller, so that connect can already use
    // them.
    add_player_mappings();
    pad_test_input_open();
    pads = pad_record{};
    vgamepad.pad_poll = pad_poll;
    return 1;
}

int remove_pads()
{
    // The hook is cleared first so that the virtual gamepad stops calling in here. The controllers
    // are closed while SDL's subsystems still run.
    vgamepad.pad_poll = nullptr;
    for (const pad_slot &slot : pads.open)
        SDL_GameControllerClose(slot.controller);
    pads = pad_record{};
    pad_test_input_close();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    SDL_Quit();
    return 1;
}

}  // namespace

void pad_register_subsystem() { mwk_system_register(MWK_SUBSYS_PAD, {install_pads, remove_pads, nullptr, nullptr}); }

uint32_t pad_poll()
{
    // The test input steps first so that its button changes show in the events and state read in
    // this same poll.
    pad_test_input_step();
    take_events();  // pumps SDL's events, which reads the controllers
    const pad_buttons held = held_now() | pads.tapped;
    // Saved before pad_repeat_presses overwrites it, since `fresh` needs the previous set. A
    // direction held for a second returns in `pressed` at its repeats but is in `fresh` only in
    // its first poll.
    const pad_buttons before = pads.repeat.held;
    const pad_buttons pressed = pad_repeat_presses(pads.repeat, held, SDL_GetTicks());
    pads.fresh = held & ~before;
    pads.tapped = 0;
    // Sticks and triggers raise no button event for note_press, so with one controller open its
    // family is taken here. With several, the merged set does not tell which one moved, and the
    // family of the last button event stays.
    if (pressed && !pads.open.empty() && pads.open.size() == 1)
        vgamepad.pad_family = pads.open.front().family;
    const int32_t *bound = mwk_system.settings ? mwk_system.settings->pad : nullptr;
    return bound ? pad_map_controls(bound, pressed) : 0;
}

int32_t pad_listen()
{
    // disconnect sets this flag and never clears it, so clearing it here makes it speak for this
    // poll alone.
    vgamepad.pad_lost = 0;
    // The control bits are dropped: a capture wants the button itself, whatever it is bound to,
    // and `fresh` is filled even without settings.
    pad_poll();
    const int32_t button = pad_first_button(pads.fresh);
    if (button != MWK_PAD_NONE)
        vgamepad.from_pad = 1;
    return button;
}
