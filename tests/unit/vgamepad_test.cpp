/*
 * Drives the virtual gamepad without a real keyboard: tests write Allegro's key array or call its
 * low-level callback, then poll and compare the whole state word, so a stray button bit fails as
 * well. Bindings, state and keys are globals shared by the tests, so the fixture puts them back
 * before each one. The remaining tests cover control codes, key labels and listening for a key.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/settings.h"
#include "input/vgamepad.h"

namespace {

struct VgamepadTest : ::testing::Test {
    void SetUp() override
    {
        mwk_settings s{};
        mwk_settings_defaults(&s);
        vgamepad_set(s.controls);
        vgamepad.state = 0;
        // Allegro declares key as volatile, which memset does not accept, hence the cast. KEY_MAX
        // counts elements, and each is one char.
        std::memset(const_cast<char *>(key), 0, KEY_MAX);
    }
};

TEST_F(VgamepadTest, AHeldKeyIsReportedByOnePollOnly)
{
    key[KEY_SPACE] = 1;
    vgamepad_poll();
    EXPECT_EQ(vgamepad.state, static_cast<uint32_t>(VGAMEPAD_OK));
    vgamepad_poll();  // still held, but the press was consumed
    EXPECT_EQ(vgamepad.state, 0u);
}

TEST_F(VgamepadTest, TwoKeysBeforeOnePollSetBothBits)
{
    key[KEY_Q] = 1;
    key[KEY_ESC] = 1;
    vgamepad_poll();
    EXPECT_EQ(vgamepad.state, static_cast<uint32_t>(VGAMEPAD_ROTLEFT | VGAMEPAD_CANCEL));
    vgamepad_reset_key(VGAMEPAD_CANCEL);
    EXPECT_EQ(vgamepad.state, static_cast<uint32_t>(VGAMEPAD_ROTLEFT));
    // Zero names no button, so the remaining bit must survive.
    vgamepad_reset_key(0);
    EXPECT_EQ(vgamepad.state, static_cast<uint32_t>(VGAMEPAD_ROTLEFT));
}

TEST_F(VgamepadTest, CodesOutsideTheKeyboardBindNothing)
{
    // A code binds only with the keyboard flag set and a key number in range; 0xffffffff has the
    // flag bit but fails on the number.
    const struct { int32_t code; bool bound; } cases[] = {
        {VGAMEPAD_KEYBOARD | 127, false}, {84, false},  // past the last key; Up Arrow without the flag
        {VGAMEPAD_KEYBOARD | 0x0fffffff, false},       {static_cast<int32_t>(0xffffffff), false},
        {VGAMEPAD_KEYBOARD | KEY_LSHIFT, true},  {VGAMEPAD_KEYBOARD | KEY_CAPSLOCK, true},
        {VGAMEPAD_KEYBOARD | 0, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vgamepad_controlcode_demux(c.code) != nullptr, c.bound) << std::hex << c.code;

    int32_t codes[VGAMEPAD_BUTTONS] = {VGAMEPAD_KEYBOARD | 127, 84};
    for (int i = 2; i < VGAMEPAD_BUTTONS; ++i)
        codes[i] = 0;
    vgamepad_set(codes);
    // KEY_UP is number 84, the code bound above without its flag, so pressing it must report
    // nothing.
    key[KEY_UP] = 1;
    vgamepad_poll();
    EXPECT_EQ(vgamepad.state, 0u);
}

TEST_F(VgamepadTest, AKeyBoundTwiceIsReportedForTheFirstButton)
{
    int32_t codes[VGAMEPAD_BUTTONS];
    for (int32_t &c : codes)
        c = 0;
    // Two buttons share one key; only the bit of the lower index, 3, may come out.
    codes[3] = codes[6] = VGAMEPAD_KEYBOARD | KEY_X;
    vgamepad_set(codes);
    key[KEY_X] = 1;
    vgamepad_poll();
    EXPECT_EQ(vgamepad.state, static_cast<uint32_t>(VGAMEPAD_RIGHT));
}

TEST_F(VgamepadTest, StripMethodAndKeyLabels)
{
    // 0x4B is 4 * 16 + 11 = 75, the key number left once the flag is removed.
    EXPECT_EQ(vgamepad_controlcode_stripmethod(0x1000004B), 75);
    EXPECT_STREQ(key_labels[75], "Space");
    EXPECT_STREQ(key_labels[KEY_A], "A");
    EXPECT_STREQ(key_labels[KEY_LSHIFT], "Left Shift");
    EXPECT_STREQ(key_labels[KEY_RCONTROL], "Right Control");
    EXPECT_STREQ(key_labels[KEY_CAPSLOCK], "Caps Lock");
    // Some keys have no label, so code that prints one must allow for null.
    EXPECT_EQ(key_labels[KEY_UNKNOWN8], nullptr);
    EXPECT_EQ(key_labels[0], nullptr);
    EXPECT_EQ(key_labels[93], nullptr);
}

TEST_F(VgamepadTest, ListenGivesTheLowestKeyDownAndLeavesIt)
{
    EXPECT_EQ(vgamepad_listen(), VGAMEPAD_NO_KEY);
    EXPECT_FALSE(vgamepad_listen() & VGAMEPAD_KEYBOARD);
    key[KEY_Q] = 1;
    key[KEY_A] = 1;
    // A has the lower key number, so it wins although Q was set first.
    EXPECT_EQ(vgamepad_listen(), VGAMEPAD_KEYBOARD | KEY_A);
    EXPECT_EQ(key[KEY_A], 1);
}

// A tap that came and went between two polls (a slow frame) still counts,
// once; a key bound to no button is not reported.
TEST_F(VgamepadTest, AKeyTappedBetweenTwoPollsCountsOnce)
{
    vgamepad_init();
    ASSERT_NE(keyboard_lowlevel_callback, nullptr);
    // The test never sets the key array, so the poll can learn of this tap only from the callback.
    // Bit 0x80 marks a release.
    keyboard_lowlevel_callback(KEY_SPACE);         // pressed
    keyboard_lowlevel_callback(KEY_SPACE | 0x80);  // let go before the poll
    keyboard_lowlevel_callback(KEY_Z);             // bound to nothing
    vgamepad_poll();
    EXPECT_EQ(vgamepad.state, static_cast<uint32_t>(VGAMEPAD_OK));
    vgamepad_poll();
    EXPECT_EQ(vgamepad.state, 0u);
    keyboard_lowlevel_callback(KEY_LEFT);
    vgamepad_reset();  // forgets it
    vgamepad_poll();
    EXPECT_EQ(vgamepad.state, 0u);
    // The callback pointer is global to Allegro and would otherwise stay installed for later
    // tests.
    keyboard_lowlevel_callback = nullptr;
}

TEST_F(VgamepadTest, ResetForgetsPendingPresses)
{
    key[KEY_SPACE] = 1;
    key[KEY_LEFT] = 1;
    // A leftover bit with no key behind it. The reset must drop it and also count the held keys as
    // consumed, or the next poll would report them.
    vgamepad.state = VGAMEPAD_UP;
    vgamepad_reset();
    EXPECT_EQ(vgamepad.state, 0u);
    vgamepad_poll();
    EXPECT_EQ(vgamepad.state, 0u);
}

}  // namespace
