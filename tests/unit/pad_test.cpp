// The controllers' side of the virtual gamepad: sticks to buttons, the
// repeat of a held direction, the bindings and the capture's refusal, the
// [Gamepad] settings and the mapping file as a player may leave them, and
// the lines of the test-only input.
#include <gtest/gtest.h>

#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/paths.h"
#include "engine/settings.h"
#include "engine/system.h"
#include "input/pad_buttons.h"
#include "log_capture.h"
#include "pad/pad_map.h"
#include "pad/pad_mappings.h"
#include "pad/pad_test_line.h"
#include "program_state.h"

namespace fs = std::filesystem;

namespace {

// Checks the chain from raw stick values to game controls, with plain values and no real
// controller. Axes become button bits, held bits become presses, and presses become control bits
// through a table holding one button per control, in a fixed control order that the tests index by
// number. The same table is what a capture edits and what the settings file fills, so both are
// checked for leaving no button on two controls. Scratch files stand for a player's own folder.
// This table is the bindings most tests start from.
const int32_t DEFAULT_PAD[MWK_CONTROL_COUNT] = {
    PAD_BUTTON_DPAD_UP, PAD_BUTTON_DPAD_DOWN, PAD_BUTTON_DPAD_LEFT, PAD_BUTTON_DPAD_RIGHT, PAD_BUTTON_LB,
    PAD_BUTTON_RB,      PAD_BUTTON_A,         PAD_BUTTON_B,         PAD_BUTTON_LT,        PAD_BUTTON_RT};

// The axes stand in the order left stick x and y, right stick x and y, left trigger, right
// trigger; up and left are negative.
struct axes_case {
    const char *what;
    pad_axes axes;
    pad_buttons held;
};

TEST(PadMap, SticksAndTriggersCountBeyondTheirDeadZoneAsButtons)
{
    // The limits are exclusive for sticks and inclusive for triggers: 8000 is still rest and 8001
    // a press, while 16383 is rest and 16384 a press. -32768 has no positive twin in 16 bits, so
    // the far negative end has a row of its own.
    const axes_case cases[] = {
        {"at rest", {0, 0, 0, 0, 0, 0}, 0},
        {"drift inside the dead zone", {7999, -8000, 8000, -7000, 100, 16383}, 0},
        {"left stick right", {8001, 0, 0, 0, 0, 0}, pad_bit(PAD_BUTTON_DPAD_RIGHT)},
        {"left stick fully up and left", {-32768, -32768, 0, 0, 0, 0},
         pad_bit(PAD_BUTTON_DPAD_UP) | pad_bit(PAD_BUTTON_DPAD_LEFT)},
        {"left stick down", {0, 20000, 0, 0, 0, 0}, pad_bit(PAD_BUTTON_DPAD_DOWN)},
        {"right stick left is LT", {0, 0, -9000, 0, 0, 0}, pad_bit(PAD_BUTTON_LT)},
        {"right stick right is RT", {0, 0, 32767, 0, 0, 0}, pad_bit(PAD_BUTTON_RT)},
        {"right stick up or down is nothing", {0, 0, 0, -32768, 0, 0}, 0},
        {"triggers from half way", {0, 0, 0, 0, 16384, 32767}, pad_bit(PAD_BUTTON_LT) | pad_bit(PAD_BUTTON_RT)},
    };
    for (const axes_case &c : cases)
        EXPECT_EQ(pad_map_axes(c.axes, PAD_DEAD_ZONE), c.held) << c.what;
}

TEST(PadMap, AHeldDirectionRepeatsAsAHeldArrowKeyAndOtherButtonsDoNot)
{
    const pad_buttons up = pad_bit(PAD_BUTTON_DPAD_UP), a = pad_bit(PAD_BUTTON_A);
    // The record carries the hold from call to call, so the expectations below depend on their
    // order.
    pad_repeat_record r;
    // The wrap comes 512 ms after this start. Elapsed time as an unsigned difference stays right
    // across it, where comparing absolute times would not.
    const uint32_t t = 0xfffffe00u;  // the millisecond clock wraps during the hold
    EXPECT_EQ(pad_repeat_presses(r, up | a, t), up | a);
    EXPECT_EQ(pad_repeat_presses(r, up | a, t + 16), 0u);
    EXPECT_EQ(pad_repeat_presses(r, up | a, t + PAD_REPEAT_DELAY_MS - 1), 0u);
    // The delay is over at exactly this millisecond, and only the direction comes back; A stays
    // silent however long it is held.
    EXPECT_EQ(pad_repeat_presses(r, up | a, t + PAD_REPEAT_DELAY_MS), up);
    EXPECT_EQ(pad_repeat_presses(r, up | a, t + PAD_REPEAT_DELAY_MS + PAD_REPEAT_EVERY_MS - 1), 0u);
    EXPECT_EQ(pad_repeat_presses(r, up | a, t + PAD_REPEAT_DELAY_MS + PAD_REPEAT_EVERY_MS), up);
    // A late call (a slow frame) is one press, not all the repeats it missed.
    EXPECT_EQ(pad_repeat_presses(r, up | a, t + PAD_REPEAT_DELAY_MS + 10 * PAD_REPEAT_EVERY_MS), up);
    EXPECT_EQ(pad_repeat_presses(r, up | a, t + PAD_REPEAT_DELAY_MS + 10 * PAD_REPEAT_EVERY_MS + 1), 0u);
    // Let go and pressed again: at once, and the delay starts anew.
    EXPECT_EQ(pad_repeat_presses(r, 0, t + 2000), 0u);
    EXPECT_EQ(pad_repeat_presses(r, up, t + 2016), up);
    // One repeat interval after a new press is still too early, because the longer first delay
    // applies again.
    EXPECT_EQ(pad_repeat_presses(r, up, t + 2016 + PAD_REPEAT_EVERY_MS), 0u);
}

TEST(PadMap, ButtonsPressTheirControlsAndStartIsCancelUnlessBound)
{
    // A result bit is 1 shifted by the control's index in the table: Ok is index 6, hence 64. Up
    // is index 0 and the last control index 9, hence 1 and 512 below.
    EXPECT_EQ(pad_map_controls(DEFAULT_PAD, pad_bit(PAD_BUTTON_A)), 64u);  // Ok
    EXPECT_EQ(pad_map_controls(DEFAULT_PAD, pad_bit(PAD_BUTTON_DPAD_UP) | pad_bit(PAD_BUTTON_RT)), 1u | 512u);
    // Start appears nowhere in the default table, so Cancel's bit 7 comes from the fallback, not
    // from a binding.
    EXPECT_EQ(pad_map_controls(DEFAULT_PAD, pad_bit(PAD_BUTTON_START)), 128u);  // Cancel: the pause
    EXPECT_EQ(pad_map_controls(DEFAULT_PAD, pad_bit(PAD_BUTTON_Y) | pad_bit(PAD_BUTTON_GUIDE)), 0u);
    int32_t pad[MWK_CONTROL_COUNT];
    std::copy(std::begin(DEFAULT_PAD), std::end(DEFAULT_PAD), pad);
    pad[6] = PAD_BUTTON_START;  // Ok on Start: Start is Ok alone, and A nothing
    pad[7] = MWK_PAD_NONE;
    // 64 and not 64 | 128: binding Start to any control switches its Cancel fallback off.
    EXPECT_EQ(pad_map_controls(pad, pad_bit(PAD_BUTTON_START)), 64u);
    EXPECT_EQ(pad_map_controls(pad, pad_bit(PAD_BUTTON_A) | pad_bit(PAD_BUTTON_B)), 0u);
}

TEST(PadMap, TheCaptureRefusesAButtonAnEarlierControlTookAndSwapsWithALaterOne)
{
    int32_t pad[MWK_CONTROL_COUNT];
    std::copy(std::begin(DEFAULT_PAD), std::end(DEFAULT_PAD), pad);
    // Controls are captured in index order, so those before the given index count as settled and
    // those after it may still give up their button.
    ASSERT_EQ(pad_map_capture(pad, 0, PAD_BUTTON_Y), 1);  // Up on Y
    EXPECT_EQ(pad[0], PAD_BUTTON_Y);
    EXPECT_EQ(pad_map_capture(pad, 1, PAD_BUTTON_Y), 0) << "Y is Up's";
    // A refusal leaves the table as it was.
    EXPECT_EQ(pad[1], PAD_BUTTON_DPAD_DOWN);
    // Down takes A, which Ok had: Ok takes Down's old button.
    ASSERT_EQ(pad_map_capture(pad, 1, PAD_BUTTON_A), 1);
    EXPECT_EQ(pad[1], PAD_BUTTON_A);
    EXPECT_EQ(pad[6], PAD_BUTTON_DPAD_DOWN);
    // The rule every capture must keep: no button serves two controls. The swap above is what
    // keeps it without leaving Ok unbound.
    for (int i = 0; i < MWK_CONTROL_COUNT; ++i)
        for (int j = 0; j < i; ++j)
            EXPECT_NE(pad[i], pad[j]) << "controls " << j << " and " << i;
    // The control index must be 0 to 9 and the button a real one; anything else is refused like a
    // taken button.
    EXPECT_EQ(pad_map_capture(pad, 10, PAD_BUTTON_X), 0);
    EXPECT_EQ(pad_map_capture(pad, -1, PAD_BUTTON_X), 0);
    EXPECT_EQ(pad_map_capture(pad, 2, PAD_BUTTONS), 0);
    EXPECT_EQ(pad_map_capture(pad, 2, MWK_PAD_NONE), 0);
    EXPECT_EQ(pad_first_button(0), MWK_PAD_NONE);
    // Of several buttons held at once the lowest number wins: B is 1, RT is 22.
    EXPECT_EQ(pad_first_button(pad_bit(PAD_BUTTON_RT) | pad_bit(PAD_BUTTON_B)), PAD_BUTTON_B);
}

TEST(PadLabels, TheFaceButtonsOfEachFamilyAndNothingForNoButton)
{
    EXPECT_STREQ(pad_button_label(PAD_BUTTON_A, PAD_FAMILY_XBOX), "A");
    EXPECT_STREQ(pad_button_label(PAD_BUTTON_LB, PAD_FAMILY_XBOX), "LB");
    EXPECT_STREQ(pad_button_label(PAD_BUTTON_START, PAD_FAMILY_XBOX), "START");
    EXPECT_STREQ(pad_button_label(PAD_BUTTON_A, PAD_FAMILY_PLAYSTATION), "CROSS");
    EXPECT_STREQ(pad_button_label(PAD_BUTTON_RT, PAD_FAMILY_PLAYSTATION), "R2");
    EXPECT_STREQ(pad_button_label(PAD_BUTTON_DPAD_UP, PAD_FAMILY_PLAYSTATION), "D-PAD UP");
    EXPECT_STREQ(pad_button_label(PAD_BUTTON_LT, PAD_FAMILY_NINTENDO), "ZL");
    // No label is a null pointer, not an empty string, so callers have to test for it.
    EXPECT_EQ(pad_button_label(MWK_PAD_NONE, PAD_FAMILY_XBOX), nullptr);
    EXPECT_EQ(pad_button_label(PAD_BUTTONS, PAD_FAMILY_XBOX), nullptr);
    EXPECT_STREQ(pad_button_label(PAD_BUTTON_B, 200), "B") << "an unknown family is named as the common one";
}

// A button of -1 is not compared, and axis and value are compared only for axis commands.
struct line_case {
    const char *line;
    pad_test_kind kind;
    int32_t button, axis, value;
};

TEST(PadTestLine, EachCommandAndEveryOtherLineRefused)
{
    // Words match in any letter case and a trailing carriage return is ignored, but an extra word
    // spoils the line. Axis values must fit -32768 to 32767 and be digits to the end; a number too
    // long for any integer is refused, not clamped. The triggers are axes here, so press does not
    // know them.
    const line_case cases[] = {
        {"", PAD_TEST_NOTHING, -1, -1, 0},
        {"   # a comment", PAD_TEST_NOTHING, -1, -1, 0},
        {"attach", PAD_TEST_ATTACH, -1, -1, 0},
        {"ATTACH PlayStation", PAD_TEST_ATTACH, -1, -1, 0},
        {"detach", PAD_TEST_DETACH, -1, -1, 0},
        {"press A", PAD_TEST_PRESS, PAD_BUTTON_A, -1, 0},
        {"down leftshoulder", PAD_TEST_DOWN, PAD_BUTTON_LB, -1, 0},
        {"up dpright\r", PAD_TEST_UP, PAD_BUTTON_DPAD_RIGHT, -1, 0},
        {"axis leftx 20000", PAD_TEST_AXIS, -1, 0, 20000},
        {"axis righttrigger -32768", PAD_TEST_AXIS, -1, 5, -32768},
        {"attach gamecube", PAD_TEST_BAD, -1, -1, 0},
        {"detach now", PAD_TEST_BAD, -1, -1, 0},
        {"press", PAD_TEST_BAD, -1, -1, 0},
        {"press lefttrigger", PAD_TEST_BAD, -1, -1, 0},
        {"press a b", PAD_TEST_BAD, -1, -1, 0},
        {"axis leftx 32768", PAD_TEST_BAD, -1, -1, 0},
        {"axis leftx 12abc", PAD_TEST_BAD, -1, -1, 0},
        {"axis leftx 99999999999999999999", PAD_TEST_BAD, -1, -1, 0},
        {"axis start 1", PAD_TEST_BAD, -1, -1, 0},
        {"rm -rf /", PAD_TEST_BAD, -1, -1, 0},
        {"press a; detach", PAD_TEST_BAD, -1, -1, 0},
    };
    for (const line_case &c : cases) {
        SCOPED_TRACE(c.line);
        const pad_test_line l = pad_test_parse(c.line);
        EXPECT_EQ(l.kind, c.kind);
        if (c.button >= 0) {
            EXPECT_EQ(l.button, c.button);
        }
        if (c.kind == PAD_TEST_AXIS) {
            EXPECT_EQ(l.axis, c.axis);
            EXPECT_EQ(l.value, c.value);
        }
    }
    EXPECT_EQ(pad_test_parse("attach playstation").family, PAD_FAMILY_PLAYSTATION);
    EXPECT_EQ(pad_test_parse("attach").family, PAD_FAMILY_XBOX);
}

// The settings and mapping files of a scratch user folder.
class PadFiles : public kx::fresh_state_test {
protected:
    // The base class goes first, as it resets the global records that the settings path is then
    // written into. The process id in the folder's name keeps test runs side by side apart.
    void SetUp() override
    {
        kx::fresh_state_test::SetUp();
        dir_ = fs::temp_directory_path() / ("kestrix-pad-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        mwk_paths.settings = dir_.string();
        // SYSTEM_NONE starts Allegro without a display.
        install_allegro(SYSTEM_NONE, &errno, atexit);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so Allegro has shut down before its folder goes.
        allegro_exit();
        fs::remove_all(dir_);
        kx::fresh_state_test::TearDown();
    }
    fs::path dir_;
};

struct gamepad_section_case {
    const char *what;
    const char *section;
    int32_t pad[MWK_CONTROL_COUNT];
    const char *log;  // the corrections logged, "" none
};

TEST_F(PadFiles, AHostileGamepadSectionLeavesEveryButtonKnownAndNoneTwice)
{
    const int32_t N = MWK_PAD_NONE;
    // Of two controls with one button the earlier in table order keeps it, whichever the file
    // named. In the junk row banana reads as 0, 0x0C as 12, 1e3 as 1 and an empty value as the
    // default 13; Up's 0 then costs Ok its default 0, and Right's 1 costs Cancel its default 1. -1
    // is a valid way to unbind and logs nothing, while -2 is logged.
    const gamepad_section_case cases[] = {
        {"none: the defaults", "", {11, 12, 13, 14, 9, 10, 0, 1, 21, 22}, ""},
        {"remapped", "Ok = 2\nCancel = 3\nRotLeft = -1\n", {11, 12, 13, 14, N, 10, 2, 3, 21, 22}, ""},
        {"out of range", "Up = 23\nDown = -2\nOk = 2147483647\n", {N, N, 13, 14, 9, 10, N, 1, 21, 22},
         "0: Invalid gamepad button for Up, left unbound (23)\n"
         "0: Invalid gamepad button for Down, left unbound (-2)\n"
         "0: Invalid gamepad button for Ok, left unbound (2147483647)\n"},
        {"taken twice", "Cancel = 0\nCamRight = 11\n", {11, 12, 13, 14, 9, 10, 0, N, 21, N},
         "0: Gamepad button 0 of Cancel is taken by Ok, left unbound\n"
         "0: Gamepad button 11 of CamRight is taken by Up, left unbound\n"},
        {"junk values", "Up = banana\nDown = 0x0C\nLeft = \nRight = 1e3\n", {0, 12, 13, 1, 9, 10, N, N, 21, 22},
         "0: Gamepad button 0 of Ok is taken by Up, left unbound\n"
         "0: Gamepad button 1 of Cancel is taken by Right, left unbound\n"},
    };
    const mwk_desktop desktop{1, 1024, 768, 32};
    for (const gamepad_section_case &c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of the statement, so the whole file is on disk
        // before the load.
        std::ofstream(dir_ / "kestrix.cfg", std::ios::binary) << "[Gamepad]\n" << c.section;
        log_capture log;
        mwk_settings *s = mwk_settings_load();
        ASSERT_NE(s, nullptr);
        mwk_settings_validate(s, &desktop);
        for (int i = 0; i < MWK_CONTROL_COUNT; ++i)
            EXPECT_EQ(s->pad[i], c.pad[i]) << "control " << i;
        std::string corrections;
        // The missing first letter lets the search match both "gamepad" and "Gamepad"; corrections
        // of other settings are left out.
        for (const std::string &line : log.lines())
            if (line.find("amepad") != std::string::npos)
                corrections += line + "\n";
        EXPECT_EQ(corrections, c.log);
        // The loaded record belongs to the caller.
        std::free(s);
        // Moves Allegro off this case's file, so that its values do not linger into the next case.
        set_config_file("/dev/null");
    }
}

TEST_F(PadFiles, TheMappingFileIsReadOnlyWhenItIsARegularFileOfAReasonableSize)
{
    const std::string path = mwk_path(MWK_FILE_PAD_MAPPINGS);
    EXPECT_EQ(path, (dir_ / "gamecontrollerdb.txt").string());
    std::string text, why;
    // A missing file and an empty path are the normal case of a player without mappings, kept
    // apart from a file that cannot be used.
    EXPECT_EQ(pad_mappings_read(path, &text, &why), PAD_MAPPINGS_NONE);
    EXPECT_EQ(pad_mappings_read("", &text, &why), PAD_MAPPINGS_NONE);

    fs::create_directory(path);
    EXPECT_EQ(pad_mappings_read(path, &text, &why), PAD_MAPPINGS_UNREADABLE);
    EXPECT_EQ(why, "not a file");
    fs::remove(path);

    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);  // reading a FIFO nobody writes would block
    // If the file type were not checked before opening, this would hang and not fail.
    EXPECT_EQ(pad_mappings_read(path, &text, &why), PAD_MAPPINGS_UNREADABLE);
    fs::remove(path);

    std::ofstream(path, std::ios::binary).close();
    // Grows the empty file to one byte over the limit without writing its contents.
    fs::resize_file(path, PAD_MAPPINGS_SIZE_LIMIT + 1);
    EXPECT_EQ(pad_mappings_read(path, &text, &why), PAD_MAPPINGS_UNREADABLE);
    EXPECT_EQ(why, "larger than 4 MiB");

    std::ofstream(path, std::ios::binary | std::ios::trunc) << "# my pads\n";
    ASSERT_EQ(pad_mappings_read(path, &text, &why), PAD_MAPPINGS_READ);
    EXPECT_EQ(text, "# my pads\n");
}

TEST(PadMappings, SdlTakesGoodLinesAndSkipsBadOnesWithoutHarm)
{
    // SDL counts only mappings new to it: each run of the test maps a pad of its own.
    static int run = 0;
    // SDL's GUID text is 32 hex digits, 8 + 8 + 8 + 4 + 4 in the format below, and the terminator.
    char guid[33];
    std::snprintf(guid, sizeof guid, "03000000%08x%08x0000%04x", static_cast<unsigned>(::getpid()),
                  static_cast<unsigned>(++run), 0u);
    const std::string good = std::string(guid) +
        ",Kestrix Sofa Pad,a:b0,b:b1,x:b2,y:b3,leftshoulder:b4,rightshoulder:b5,"
        "start:b7,dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,leftx:a0,lefty:a1,platform:Linux,\n";
    EXPECT_EQ(pad_mappings_add(""), 0);
    EXPECT_EQ(pad_mappings_add("not a mapping\n\n,,,,\n" + std::string(3000, 'x') + "\n"), 0);
    // The explicit length keeps the leading NUL and what follows; without it the string would be
    // empty and test nothing new.
    EXPECT_EQ(pad_mappings_add(std::string("\0\xff,\x01:", 6)), 0);
    // A comment ending in CR LF must not swallow the good line after it, which alone is counted.
    EXPECT_EQ(pad_mappings_add("# comment\r\n" + good), 1);
}

}  // namespace
