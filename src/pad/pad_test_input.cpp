#include "pad/pad_test_input.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <string>

#include "engine/log.h"
#include "input/pad_buttons.h"
#include "pad/pad_test_line.h"

namespace {

// A "press" holds its button for this many polls, as a test holds a key
// for a tenth of a second: the controllers are read once a poll, and a
// button down and up between two reads would be lost.
constexpr int PRESS_POLLS = 6;
// Longer lines are no command and are skipped whole.
constexpr size_t LINE_LIMIT = 128;
// Lines beyond this many waiting are dropped: a test writes a few at a time.
constexpr size_t PENDING_LIMIT = 1024;

struct test_input_record {
    int fd = -1;
    std::string partial;      // the start of a line still being written
    std::deque<std::string> pending;  // lines not acted on yet, in order
    bool skipping = false;    // inside a line longer than the limit
    int device = -1;          // the virtual joystick's device index, -1 none
    SDL_Joystick *joystick = nullptr;
    int release_in[PAD_BUTTONS] = {};  // polls until a pressed button goes up
    bool just_up[PAD_BUTTONS] = {};    // went up in this poll: SDL must see it up once
};

test_input_record input;

// Vendor and product of a well-known pad of each family, so that SDL tells
// the family of the virtual one as it would of the real pad.
void family_ids(uint8_t family, SDL_VirtualJoystickDesc *desc)
{
    switch (family) {
    case PAD_FAMILY_PLAYSTATION: desc->vendor_id = 0x054c; desc->product_id = 0x05c4; break;
    case PAD_FAMILY_NINTENDO: desc->vendor_id = 0x057e; desc->product_id = 0x2009; break;
    default: desc->vendor_id = 0x045e; desc->product_id = 0x028e; break;
    }
}

void attach(uint8_t family)
{
    if (input.device >= 0)
        return;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.name = "Kestrix test controller";
    family_ids(family, &desc);
    input.device = SDL_JoystickAttachVirtualEx(&desc);
    input.joystick = input.device >= 0 ? SDL_JoystickOpen(input.device) : nullptr;
    if (!input.joystick) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Test controller input: unable to attach (%s)", SDL_GetError());
        if (input.device >= 0)
            SDL_JoystickDetachVirtual(input.device);
        input.device = -1;
    }
}

void detach()
{
    if (input.joystick)
        SDL_JoystickClose(input.joystick);
    if (input.device >= 0)
        SDL_JoystickDetachVirtual(input.device);
    input.joystick = nullptr;
    input.device = -1;
    for (int &polls : input.release_in)
        polls = 0;
}


void set_button(int32_t button, bool down)
{
    if (input.joystick)
        SDL_JoystickSetVirtualButton(input.joystick, button, down ? 1 : 0);
}

void act(const pad_test_line &l)
{
    switch (l.kind) {
    case PAD_TEST_ATTACH: attach(l.family); break;
    case PAD_TEST_DETACH: detach(); break;
    case PAD_TEST_PRESS:
        set_button(l.button, true);
        input.release_in[l.button] = PRESS_POLLS;
        break;
    case PAD_TEST_DOWN:
        set_button(l.button, true);
        input.release_in[l.button] = 0;
        break;
    case PAD_TEST_UP: set_button(l.button, false); break;
    case PAD_TEST_AXIS:
        if (input.joystick)
            SDL_JoystickSetVirtualAxis(input.joystick, l.axis, static_cast<Sint16>(l.value));
        break;
    case PAD_TEST_BAD: mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Test controller input: a line is no command"); break;
    case PAD_TEST_NOTHING: break;
    }
}

void release_due()
{
    for (int b = 0; b < PAD_BUTTONS; ++b) {
        input.just_up[b] = false;
        if (input.release_in[b] > 0 && --input.release_in[b] == 0) {
            set_button(b, false);
            input.just_up[b] = true;
        }
    }
}

void take_text(const char *text, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '\n') {
            if (!input.skipping && input.pending.size() < PENDING_LIMIT)
                input.pending.push_back(input.partial);
            input.partial.clear();
            input.skipping = false;
        } else if (input.partial.size() >= LINE_LIMIT) {
            input.skipping = true;
            input.partial.clear();
        } else if (!input.skipping) {
            input.partial += c;
        }
    }
}

// Presses are taps one after the other, as a player's thumb makes them: a
// press waits until the one before it is up again and seen up for a poll.
// Every line that changes the controller is the only one of its poll, so
// that the game reads each state at least once ("axis leftx 30000" then
// "axis leftx 0" is a push of the stick); the lines after it wait, in order.
bool press_in_progress()
{
    for (int b = 0; b < PAD_BUTTONS; ++b)
        if (input.release_in[b] > 0 || input.just_up[b])
            return true;
    return false;
}

void act_on_pending()
{
    while (!input.pending.empty() && !press_in_progress()) {
        const pad_test_line l = pad_test_parse(input.pending.front());
        input.pending.pop_front();
        act(l);
        if (l.kind != PAD_TEST_NOTHING && l.kind != PAD_TEST_BAD)
            return;
    }
}

}  // namespace

void pad_test_input_open()
{
    const char *path = std::getenv(PAD_TEST_INPUT_VARIABLE);
    if (!path || !path[0])
        return;
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))) {
        if (fd >= 0)
            close(fd);
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Test controller input: unable to read %s", path);
        return;
    }
    input.fd = fd;
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Test controller input: %s", path);
}

void pad_test_input_step()
{
    if (input.fd < 0)
        return;
    release_due();
    char buffer[4096];
    const ssize_t got = read(input.fd, buffer, sizeof buffer);
    if (got > 0)
        take_text(buffer, static_cast<size_t>(got));
    act_on_pending();
}

void pad_test_input_close()
{
    detach();
    if (input.fd >= 0)
        close(input.fd);
    input = test_input_record{};
}
