#include <vector>

#include "audio/musica.h"
#include "flow/menus/menu_screen.h"
#include "flow_support.h"

namespace {

struct MenuControllerTest : FlowTest {
    void SetUp() override
    {
        FlowTest::SetUp();
        zk_game.play_state = STATE_MENU;
    }

    // Logic steps, each with a drawn frame, until the slide has ended or the
    // menus are left; returns how many it took.
    static int slide_to_rest()
    {
        int ticks = 0;
        while (menu_dir != 0 && zk_game.play_state == STATE_MENU && ticks < 1000) {
            menu_step();
            menu_frame_before();
            menu_frame_after();
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(MenuControllerTest, CancelHighlightsTheLastItemWithoutCarryingItOut)
{
    const struct { int32_t screen; int32_t last; } cases[] = {
        {MENU_MAIN, 4},    {MENU_EXITCONFIRM, 1}, {MENU_HALLOFFAME, MENU_HALL_BACK}, {MENU_OPTIONS, 3},
        {MENU_SETAUDIO, 3}, {MENU_SETCONTROLS, 2}, {MENU_SETPERF, PERF_RESET},    {MENU_NEWGAME, 3},
    };
    for (const auto &c : cases) {
        at_rest_on(c.screen, 0);
        press(VGAMEPAD_CANCEL);
        EXPECT_EQ(menu_sel, c.last) << "screen " << c.screen;
        EXPECT_EQ(menu_tar, c.screen);
        EXPECT_EQ(menu_dir, 0);
    }
    // On the main menu a second press, Ok, opens the exit question.
    at_rest_on(MENU_MAIN, 0);
    press(VGAMEPAD_CANCEL);
    press(VGAMEPAD_OK);
    EXPECT_EQ(menu_tar, MENU_EXITCONFIRM);
    EXPECT_EQ(menu_dir, 1);
}

TEST_F(MenuControllerTest, EachScreenOpensWithItsItemHighlightedAfterTheSlide)
{
    // Forward, out and in take 36 ticks each; back, the new screen starts
    // coming in within the step that ends the old one's slide.
    // The main menu's rows start at -1, the visuals screen's at -2.
    const struct { int32_t from, item, to, sel, ofs, ticks; } cases[] = {
        {MENU_MAIN, 0, MENU_NEWGAME, 3, 0, 72},        {MENU_MAIN, 1, MENU_HOWTO, 0, 0, 72},
        {MENU_MAIN, 2, MENU_OPTIONS, 3, 0, 72},        {MENU_MAIN, 3, MENU_HALLOFFAME, MENU_HALL_BACK, 3 - MENU_HALL_BACK, 72},
        {MENU_MAIN, 4, MENU_EXITCONFIRM, 0, 0, 72},    {MENU_OPTIONS, 0, MENU_SETAUDIO, 3, 0, 72},
        {MENU_OPTIONS, 1, MENU_SETCONTROLS, 1, 1, 72}, {MENU_OPTIONS, 2, MENU_SETPERF, PERF_SAVE, PERF_OFS, 72},
        {MENU_OPTIONS, 3, MENU_MAIN, 2, -1, 71},       {MENU_SETAUDIO, 2, MENU_OPTIONS, 0, 0, 71},
        {MENU_SETPERF, PERF_SAVE, MENU_OPTIONS, 2, 0, 71},     {MENU_SETCONTROLS, 1, MENU_OPTIONS, 1, 0, 71},
        {MENU_HALLOFFAME, MENU_HALL_BACK, MENU_MAIN, 3, -1, 71},    {MENU_EXITCONFIRM, 0, MENU_MAIN, 4, -1, 71},
        {MENU_NEWGAME, 3, MENU_MAIN, 0, -1, 71},
    };
    for (const auto &c : cases) {
        at_rest_on(c.from, c.item);
        menu_ofs = 7;  // whatever the screen left
        press(VGAMEPAD_OK);
        const int ticks = slide_to_rest();
        EXPECT_EQ(menu_sys, c.to) << "from " << c.from << " item " << c.item;
        EXPECT_EQ(menu_sel, c.sel) << "from " << c.from << " item " << c.item;
        EXPECT_EQ(menu_ofs, c.ofs) << "from " << c.from << " item " << c.item;
        EXPECT_EQ(ticks, c.ticks) << "from " << c.from << " item " << c.item;
    }
}

TEST_F(MenuControllerTest, PressesDuringASlideAreIgnored)
{
    at_rest_on(MENU_MAIN, 0);
    press(VGAMEPAD_OK);  // off to the new-game menu
    menu_step();
    const int32_t sel = menu_sel;
    press(VGAMEPAD_DOWN | VGAMEPAD_CANCEL | VGAMEPAD_OK);
    EXPECT_EQ(menu_sel, sel);
    EXPECT_EQ(menu_tar, MENU_NEWGAME);
    // The next poll replaces the unread presses.
    vgamepad_poll();
    EXPECT_EQ(vgamepad.state, 0u);
}

TEST_F(MenuControllerTest, UpAndDownWrapAroundTheItems)
{
    at_rest_on(MENU_SETPERF, 0);
    press(VGAMEPAD_UP);
    EXPECT_EQ(menu_sel, PERF_RESET);
    press(VGAMEPAD_DOWN);
    EXPECT_EQ(menu_sel, 0);
    // The hall of fame's entries and BACK TO MAIN MENU below them.
    at_rest_on(MENU_HALLOFFAME, MENU_HALL_BACK);
    press(VGAMEPAD_DOWN);
    EXPECT_EQ(menu_sel, 0);
    press(VGAMEPAD_UP);
    EXPECT_EQ(menu_sel, MENU_HALL_BACK);
}

TEST_F(MenuControllerTest, MusicAndEffectsToggleBetweenOffAnd127)
{
    const struct { int32_t before, after; } cases[] = {{0, 127}, {127, 0}, {200, 0}, {1, 0}};
    for (const auto &c : cases) {
        at_rest_on(MENU_SETAUDIO, 0);
        settings.music = c.before;
        press(VGAMEPAD_OK);
        EXPECT_EQ(settings.music, c.after);
        EXPECT_EQ(musica_system.volume[MUSICA_POOL_MUS], c.after);
        menu_sel = 1;
        settings.sfx = c.before;
        press(VGAMEPAD_OK);
        EXPECT_EQ(settings.sfx, c.after);
        EXPECT_EQ(musica_system.volume[MUSICA_POOL_SFX], c.after);
    }
}

TEST_F(MenuControllerTest, LeftAndRightKeepTheVolumesWithinAByte)
{
    at_rest_on(MENU_SETAUDIO, 0);
    settings.music = 0;
    press(VGAMEPAD_LEFT);
    EXPECT_EQ(settings.music, 0);
    settings.music = 255;
    press(VGAMEPAD_RIGHT);
    EXPECT_EQ(settings.music, 255);
    press(VGAMEPAD_LEFT);
    EXPECT_EQ(settings.music, 254);
    EXPECT_EQ(musica_system.volume[MUSICA_POOL_MUS], 254);
    menu_sel = 1;
    settings.sfx = 10;
    press(VGAMEPAD_RIGHT);
    EXPECT_EQ(settings.sfx, 11);
    EXPECT_EQ(settings.music, 254);
}

TEST_F(MenuControllerTest, PerformanceSwitchesAndAggressiveTask)
{
    const struct { int32_t before, after; } ok_cases[] = {{1, 0}, {0, 2}, {2, 0}};
    for (const auto &c : ok_cases) {
        at_rest_on(MENU_SETPERF, PERF_TASK);
        settings.aggressive_task = c.before;
        press(VGAMEPAD_OK);
        EXPECT_EQ(settings.aggressive_task, c.after);
    }
    // BLOCK SYMBOLS: Ok toggles, Right turns on, Left off; it takes effect at once.
    at_rest_on(MENU_SETPERF, PERF_SYMBOLS);
    settings.block_symbols = 0;
    const int32_t fullscreen = settings.fullscreen;
    press(VGAMEPAD_OK);
    EXPECT_EQ(settings.block_symbols, 1);
    press(VGAMEPAD_OK);
    EXPECT_EQ(settings.block_symbols, 0);
    press(VGAMEPAD_RIGHT);
    EXPECT_EQ(settings.block_symbols, 1);
    press(VGAMEPAD_RIGHT);
    EXPECT_EQ(settings.block_symbols, 1);
    press(VGAMEPAD_LEFT);
    EXPECT_EQ(settings.block_symbols, 0);
    EXPECT_EQ(settings.fullscreen, fullscreen);
    at_rest_on(MENU_SETPERF, PERF_TASK);
    settings.aggressive_task = 0;
    press(VGAMEPAD_LEFT);
    EXPECT_EQ(settings.aggressive_task, 0);
    settings.aggressive_task = 2;
    press(VGAMEPAD_RIGHT);
    EXPECT_EQ(settings.aggressive_task, 2);
    menu_sel = PERF_FULLSCREEN;
    press(VGAMEPAD_RIGHT);
    EXPECT_EQ(settings.fullscreen, 1);
    press(VGAMEPAD_LEFT);
    EXPECT_EQ(settings.fullscreen, 0);
}

TEST_F(MenuControllerTest, ResetChangesRestoresTheSnapshotsTakenOnOpening)
{
    settings.music = 40;
    settings.sfx = 50;
    at_rest_on(MENU_OPTIONS, 0);
    press(VGAMEPAD_OK);  // snapshot of the volumes
    at_rest_on(MENU_SETAUDIO, 0);
    press(VGAMEPAD_OK);
    menu_sel = 1;
    press(VGAMEPAD_OK);
    EXPECT_EQ(settings.music, 0);
    EXPECT_EQ(settings.sfx, 0);
    menu_sel = 3;
    press(VGAMEPAD_OK);
    EXPECT_EQ(settings.music, 40);
    EXPECT_EQ(settings.sfx, 50);
    EXPECT_EQ(menu_sys, MENU_SETAUDIO);

    settings.detail = 1;
    settings.aggressive_task = 1;
    settings.fullscreen = 0;
    settings.block_symbols = 1;
    at_rest_on(MENU_OPTIONS, 2);
    press(VGAMEPAD_OK);
    at_rest_on(MENU_SETPERF, PERF_SYMBOLS);
    for (int32_t item : {PERF_SYMBOLS, PERF_FULLSCREEN, PERF_EYECANDY, PERF_TASK}) {
        menu_sel = item;
        press(VGAMEPAD_OK);
    }
    EXPECT_EQ(settings.block_symbols, 0);
    EXPECT_EQ(settings.fullscreen, 1);
    menu_sel = PERF_RESET;
    press(VGAMEPAD_OK);
    EXPECT_EQ(settings.block_symbols, 1);
    EXPECT_EQ(settings.fullscreen, 0);
    EXPECT_EQ(settings.detail, 1);
    EXPECT_EQ(settings.aggressive_task, 1);
}

// HOW TO PLAY: Ok and Right turn to the next page, Left back, Ok on the last
// page and Cancel on any lead back to the main menu on HOW TO PLAY.
TEST_F(MenuControllerTest, HowToPlayPagesTurnAndCancelLeaves)
{
    at_rest_on(MENU_MAIN, MAIN_HOWTO);
    press(VGAMEPAD_OK);
    slide_to_rest();
    ASSERT_EQ(menu_sys, MENU_HOWTO);
    press(VGAMEPAD_UP | VGAMEPAD_DOWN);  // nothing to choose
    EXPECT_EQ(menu_dir, 0);
    press(VGAMEPAD_LEFT);  // no page before the first
    EXPECT_EQ(menu_dir, 0);
    press(VGAMEPAD_RIGHT);
    EXPECT_EQ(slide_to_rest(), 72);
    EXPECT_EQ(menu_sys, MENU_HOWTO + 1);
    press(VGAMEPAD_OK);
    slide_to_rest();
    EXPECT_EQ(menu_sys, MENU_HOWTO + 2);
    press(VGAMEPAD_LEFT);
    EXPECT_EQ(slide_to_rest(), 71);
    EXPECT_EQ(menu_sys, MENU_HOWTO + 1);
    press(VGAMEPAD_LEFT | VGAMEPAD_RIGHT);  // one page a press: Left came first
    slide_to_rest();
    EXPECT_EQ(menu_sys, MENU_HOWTO);

    at_rest_on(MENU_HOWTO_LAST, 0);
    press(VGAMEPAD_RIGHT);  // no page after the last
    EXPECT_EQ(menu_dir, 0);
    press(VGAMEPAD_OK);
    slide_to_rest();
    EXPECT_EQ(menu_sys, MENU_MAIN);
    EXPECT_EQ(menu_sel, MAIN_HOWTO);
    EXPECT_EQ(menu_ofs, MAIN_OFS);

    for (int32_t page = MENU_HOWTO; page <= MENU_HOWTO_LAST; ++page) {
        at_rest_on(page, 0);
        press(VGAMEPAD_CANCEL);
        EXPECT_EQ(menu_tar, MENU_MAIN) << page;
        EXPECT_EQ(menu_dir, -1) << page;
        EXPECT_EQ(slide_to_rest(), 71) << page;
        EXPECT_EQ(menu_sel, MAIN_HOWTO) << page;
    }
}

struct KeyCaptureTest : MenuControllerTest {
    int32_t original[MWK_CONTROL_COUNT];

    void SetUp() override
    {
        MenuControllerTest::SetUp();
        for (int i = 0; i < MWK_CONTROL_COUNT; ++i)
            original[i] = settings.controls[i];
        at_rest_on(MENU_OPTIONS, 1);
        press(VGAMEPAD_OK);  // snapshot of the controls
        at_rest_on(MENU_SETCONTROLS, 0);
        press(VGAMEPAD_OK);  // straight into the capture
    }

    // One drawn frame of the capture with this key down.
    static void frame_with_key(int k)
    {
        key[k] = 1;
        menu_frame_before();
        menu_frame_after();
    }

    void capture_ten(int first)
    {
        for (int i = 0; i < MWK_CONTROL_COUNT; ++i)
            frame_with_key(first + i);
    }
};

TEST_F(KeyCaptureTest, TenKeysAreStoredInOrderAndBound)
{
    EXPECT_EQ(menu_sys, MENU_DEFININGCONTROLS);
    EXPECT_EQ(menu_dir, 0);  // no slide into the capture
    capture_ten(KEY_A);
    EXPECT_EQ(menu_sys, MENU_SETCONTROLS);
    EXPECT_EQ(menu_sel, 1);
    for (int i = 0; i < MWK_CONTROL_COUNT; ++i)
        EXPECT_EQ(settings.controls[i], (KEY_A + i) | VGAMEPAD_KEYBOARD);
    EXPECT_EQ(key[KEY_A], 0) << "a captured key is released so that it is taken once";
    key[KEY_A + 6] = 1;  // now Ok
    vgamepad_poll();
    EXPECT_EQ(vgamepad.state, static_cast<uint32_t>(VGAMEPAD_OK));
}

TEST_F(KeyCaptureTest, AKeyAlreadyTakenInThisCaptureIsRefused)
{
    frame_with_key(KEY_Q);  // Up
    frame_with_key(KEY_Q);  // refused for Down
    EXPECT_EQ(menu_sel, 1);
    frame_with_key(KEY_W);
    EXPECT_EQ(menu_sel, 2);
    EXPECT_EQ(settings.controls[1], KEY_W | VGAMEPAD_KEYBOARD);
    // A held key seen by the next frame too is not taken twice.
    EXPECT_EQ(key[KEY_W], 0);
}

TEST_F(KeyCaptureTest, F1RestoresTheControlsOfWhenTheScreenWasOpened)
{
    // A finished capture, RESET CHANGES, then a cancelled capture: the codes
    // are those of the snapshot, not those before the reset.
    capture_ten(KEY_A);
    menu_sel = 2;
    press(VGAMEPAD_OK);  // RESET CHANGES
    for (int i = 0; i < MWK_CONTROL_COUNT; ++i)
        EXPECT_EQ(settings.controls[i], original[i]);

    menu_sel = 0;
    press(VGAMEPAD_OK);
    frame_with_key(KEY_Z);
    frame_with_key(KEY_Y);
    frame_with_key(KEY_F1);
    EXPECT_EQ(menu_sys, MENU_SETCONTROLS);
    EXPECT_EQ(menu_sel, 0);
    EXPECT_EQ(flow.controls_restore_due, 1);
    menu_frame_before();  // the controls screen's next frame restores
    EXPECT_EQ(flow.controls_restore_due, 0);
    for (int i = 0; i < MWK_CONTROL_COUNT; ++i)
        EXPECT_EQ(settings.controls[i], original[i]);
    EXPECT_EQ(key[KEY_F1], 0);
}

TEST_F(KeyCaptureTest, AKeyBoundNowCanBeCapturedAfterALogicStep)
{
    key[KEY_SPACE] = 1;  // Ok until the capture ends
    menu_step();
    menu_frame_before();
    menu_frame_after();
    EXPECT_EQ(settings.controls[0], KEY_SPACE | VGAMEPAD_KEYBOARD);
    EXPECT_EQ(menu_sel, 1);
}

TEST_F(KeyCaptureTest, CancelIsIgnoredOnTheCaptureScreen)
{
    press(VGAMEPAD_CANCEL | VGAMEPAD_UP);
    EXPECT_EQ(menu_sys, MENU_DEFININGCONTROLS);
    EXPECT_EQ(menu_sel, 0);
}

int load_calls;
int load_result;
int fake_load(int n)
{
    load_calls = n;
    return load_result;
}

TEST_F(MenuControllerTest, ANewGameStartsAtTheChosenDifficulty)
{
    for (int item = 0; item < 3; ++item) {
        flow.load_level = fake_load;
        load_result = 1;
        load_calls = 0;
        zk_game.level_no = 7;
        zk_game.play_state = STATE_MENU;
        fadea = 0.0f;
        at_rest_on(MENU_NEWGAME, item);
        press(VGAMEPAD_OK);
        EXPECT_EQ(zk_game.difficulty, item + 1);
        EXPECT_EQ(load_calls, 1);
        EXPECT_EQ(menu_tar, MENU_START);
        // The curtain closes while the menu slides out; the next frame starts.
        EXPECT_EQ(slide_to_rest(), 36);
        EXPECT_EQ(zk_game.play_state, STATE_LEVEL_START);
        EXPECT_NEAR(fadea, 0.36f, 0.001f);
    }
}

TEST_F(MenuControllerTest, AnUnreadableLevelFileEndsTheProgramAnEmptyOneOnlyTheStart)
{
    flow.load_level = fake_load;
    load_result = 0;
    at_rest_on(MENU_NEWGAME, 1);
    press(VGAMEPAD_OK);
    EXPECT_EQ(menu_tar, MENU_QUIT);
    slide_to_rest();
    EXPECT_EQ(zk_game.play_state, STATE_EXIT);

    load_result = 2;  // no level 1 in the file: back to the main menu, START highlighted
    zk_game.play_state = STATE_MENU;
    at_rest_on(MENU_NEWGAME, 1);
    press(VGAMEPAD_OK);
    EXPECT_EQ(menu_tar, MENU_MAIN);
    slide_to_rest();
    EXPECT_EQ(zk_game.play_state, STATE_MENU);
    EXPECT_EQ(menu_sys, MENU_MAIN);
    EXPECT_EQ(menu_sel, 0);
}

TEST_F(MenuControllerTest, YesInTheExitQuestionQuits)
{
    at_rest_on(MENU_EXITCONFIRM, 1);
    press(VGAMEPAD_OK);
    slide_to_rest();
    EXPECT_EQ(zk_game.play_state, STATE_EXIT);
}

// A screen's record keeps its rows among its items and opens only screens
// that have a record: what a new screen's file must get right.
TEST(MenuScreens, EveryRecordOpensAndCancelsOnItsOwnItems)
{
    for (int32_t n = 0; n <= MENU_LAST; ++n) {
        const menu_screen *r = menu_screen_of(n);
        ASSERT_NE(r, nullptr) << n;
        ASSERT_NE(r->draw, nullptr) << n;
        EXPECT_TRUE(r->lines || r->line_count == 0) << n;
        if (r->items > 0) {
            EXPECT_TRUE(r->open_row >= 0 && r->open_row < r->items) << n;
            EXPECT_LT(r->cancel_row, r->items) << n;
        }
        for (int32_t i = 0; r->opens && i < r->items; ++i)
            EXPECT_TRUE(r->opens[i] == MENU_NONE || menu_screen_of(r->opens[i])) << n << " item " << i;
    }
    EXPECT_EQ(menu_screen_of(MENU_START), nullptr);
    EXPECT_EQ(menu_screen_of(MENU_QUIT), nullptr);
}

// The menu opened again on the screen it stands on (a watched game that
// could not start, back to the hall of fame it was chosen on) comes in from
// the side and comes to rest, as when it is entered from another state.
TEST_F(MenuControllerTest, AScreenOpenedAgainOnItselfSlidesInAndComesToRest)
{
    at_rest_on(MENU_HALLOFFAME, 2);
    menu_open(MENU_HALLOFFAME, 2, MENU_HALL_OFS, -1);
    EXPECT_EQ(menu_sys, MENU_HALLOFFAME);
    EXPECT_FLOAT_EQ(menu_fx, 640.0f);
    EXPECT_LT(slide_to_rest(), 1000);
    EXPECT_EQ(menu_dir, 0);
    EXPECT_EQ(menu_fx, 0.0f);
    EXPECT_EQ(menu_sel, 2);

    // From another state the menu is entered on the screen asked for.
    zk_game.play_state = STATE_PAUSE;
    menu_open(MENU_MAIN, MAIN_EXIT, MAIN_OFS, -1);
    EXPECT_EQ(zk_game.play_state, STATE_MENU);
    EXPECT_EQ(menu_sys, MENU_MAIN);
    EXPECT_EQ(menu_tar, MENU_MAIN);
    EXPECT_FLOAT_EQ(menu_fx, 640.0f);
}

}  // namespace
