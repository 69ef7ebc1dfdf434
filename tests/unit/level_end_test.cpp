#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "cube_support.h"
#include "frontend/menu_ids.h"
#include "frontend/name_letters.h"
#include "hiscore/hiscore.h"
#include "lang/lang.h"
#include "engine/settings.h"

namespace {

int loads;
int last_load;
int count_load(int n)
{
    ++loads;
    last_load = n;
    return 1;
}

struct LevelEndTest : PlayTest {
    void SetUp() override
    {
        PlayTest::SetUp();
        loads = 0;
        last_load = 0;
        flow.load_level = count_load;
        zk_game.difficulty = 0;  // factor 1: the awards show as they are
        zk_game.level_no = 1;
        zk_game.quota = 10;
        zk_game.destroyed = 12;
        zk_game.bonus = 70;     // a share of (70 / 35) x 10 = 20 on every award
        zk_game.continues = 3;
    }

    static uint32_t total() { return zk_game.score + zk_game.score_pending; }

    static void enter()
    {
        zk_game.play_state = STATE_LEVEL_END;
        level_end_enter();
    }

    static void steps(int n)
    {
        for (int i = 0; i < n; ++i)
            level_end_step();
    }

    static void press(uint32_t mask)
    {
        buttons(mask);
        level_end_input();
    }

    // Every block of every plane, as bytes.
    static std::vector<uint8_t> cube_bytes()
    {
        std::vector<uint8_t> bytes;
        const int n = zk_game.level->size;
        for (int p = 0; p < n; ++p) {
            const auto *b = reinterpret_cast<const uint8_t *>(zk_game.level->planes[p]->blocks);
            bytes.insert(bytes.end(), b, b + n * n * sizeof(zk_block));
        }
        return bytes;
    }
};

TEST_F(LevelEndTest, TheTallyAddsOneAwardEvery50Ticks)
{
    enter();
    steps(149);
    EXPECT_EQ(total(), 0u);
    steps(1);  // step 3: overkill, 2 x 30
    EXPECT_EQ(total(), 60u + 20);
    steps(50);  // step 4: completion
    EXPECT_EQ(total(), 80u + 10020);
    steps(50);  // step 5: modifier, 70 x 10
    EXPECT_EQ(total(), 10100u + 720);
    steps(500);
    EXPECT_EQ(total(), 10820u);
    EXPECT_EQ(afm, 15);
}

TEST_F(LevelEndTest, SkippingAtAnyStepAddsEachAwardExactlyOnce)
{
    for (int before_skip : {0, 149, 150, 200, 250, 299}) {
        zk_game.score = zk_game.score_pending = 0;
        enter();
        steps(before_skip);
        press(VGAMEPAD_OK);
        EXPECT_EQ(afm, 50);
        EXPECT_EQ(time_fx, 250);
        steps(300);
        EXPECT_EQ(total(), 10820u) << "skipped after " << before_skip << " ticks";
        EXPECT_EQ(zk_game.play_state, STATE_LEVEL_END);
    }
}

// The cube goes on while the tally counts (a block dying, those above it
// falling), and it must do the same whether the passes draw their frames,
// skip them to catch up, or run without a window: a replay and the
// simulator see the game the player saw.
TEST_F(LevelEndTest, TheCubeGoesOnAlikeWhetherFramesAreDrawnSkippedOrHeadless)
{
    enum way { DRAWN, SKIPPED, HEADLESS };
    std::vector<uint8_t> after[3];
    for (way w : {DRAWN, SKIPPED, HEADLESS}) {
        use_cube(4);
        front(1, 2).dying = 1;
        time_fx = 0;  // the clock shown, as in play
        const std::vector<uint8_t> before = cube_bytes();
        enter();
        flow.headless = w == HEADLESS;
        for (int pass = 0; pass < 40; ++pass) {
            mwk_system.tick = 1;
            fskip_hold = w == SKIPPED ? 1.0e6f : 0.0f;
            level_end_pass();
        }
        after[w] = cube_bytes();
        EXPECT_NE(after[w], before) << "way " << w;
    }
    EXPECT_EQ(after[SKIPPED], after[DRAWN]);
    EXPECT_EQ(after[HEADLESS], after[DRAWN]);
}

TEST_F(LevelEndTest, ExactlyTheQuotaCompletesWithoutOverkill)
{
    zk_game.destroyed = 10;
    zk_game.bonus = 0;
    enter();
    steps(250);
    EXPECT_EQ(total(), 10000u);
}

TEST_F(LevelEndTest, APendingComboIsCashedWhateverItsSize)
{
    zk_game.combo = 2;
    zk_game.level_no = 3;
    zk_game.bonus = 0;
    enter();
    EXPECT_EQ(total(), 600u);
    EXPECT_EQ(zk_game.combo, 0u);
}

TEST_F(LevelEndTest, TheLastLevelPaysTenTimesAndLeadsToTheEnding)
{
    zk_game.level_no = 35;
    zk_game.bonus = 0;
    enter();
    EXPECT_EQ(comp, 0);
    press(VGAMEPAD_OK);
    EXPECT_EQ(total(), 60u + 100000);
    press(VGAMEPAD_OK);
    EXPECT_EQ(zk_game.play_state, STATE_ENDING);
    EXPECT_EQ(zk_game.level_no, 36);
    EXPECT_EQ(loads, 0);
}

TEST_F(LevelEndTest, AMetQuotaGoesOnToTheNextLevel)
{
    enter();
    press(VGAMEPAD_CANCEL);  // skips the tally
    press(VGAMEPAD_CANCEL);  // giving up is only for a missed quota
    EXPECT_EQ(zk_game.play_state, STATE_LEVEL_END);
    press(VGAMEPAD_OK);
    EXPECT_EQ(zk_game.play_state, STATE_LEVEL_START);
    EXPECT_EQ(zk_game.level_no, 2);
    EXPECT_EQ(last_load, 2);
    EXPECT_EQ(zk_game.continues, 3);
    EXPECT_FLOAT_EQ(fadea, 1.0f);
}

TEST_F(LevelEndTest, AMissedQuotaReplaysWithTheScoreTheLevelStartedWith)
{
    zk_game.score = 5000;
    zk_game.score_pending = 0;
    zk_game.level_no = 4;
    zk_game.continues = 1;
    zk_game.play_state = STATE_LEVEL_START;
    level_start_enter();
    zk_game.destroyed = 3;  // quota 10 missed
    zk_game.score = 7000;
    zk_game.score_pending = 250;
    enter();
    press(VGAMEPAD_OK);
    press(VGAMEPAD_OK);
    EXPECT_EQ(zk_game.play_state, STATE_LEVEL_START);
    EXPECT_EQ(total(), 5000u);
    EXPECT_EQ(zk_game.continues, 0);
    EXPECT_EQ(last_load, 4);
    EXPECT_EQ(zk_game.level_no, 4);

    // The second try fails too: no continue is left and only giving up works.
    zk_game.destroyed = 3;
    enter();
    EXPECT_EQ(zk_game.continues, -1);
    press(VGAMEPAD_OK);
    press(VGAMEPAD_OK);
    EXPECT_EQ(zk_game.play_state, STATE_LEVEL_END);
    press(VGAMEPAD_CANCEL);
    EXPECT_EQ(zk_game.play_state, STATE_GAME_OVER);
}

// Cancel is read before Ok: with both in one poll, a give-up that Ok may
// follow (quota missed, a continue left) is followed by the replay.
TEST_F(LevelEndTest, CancelAndOkInOnePollAreReadCancelThenOk)
{
    const struct {
        const char *what;
        uint32_t destroyed;
        int8_t continues;
        int8_t state;
        int loads;
        int level_no;
    } cases[] = {
        {"missed, a continue left: the level again", 3, 1, STATE_LEVEL_START, 1, 4},
        {"missed, no continue left: given up", 3, -1, STATE_GAME_OVER, 0, 4},
        {"met: the next level", 12, 1, STATE_LEVEL_START, 1, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        loads = 0;
        zk_game.level_no = 4;
        zk_game.continues = c.continues;
        zk_game.play_state = STATE_LEVEL_START;
        level_start_enter();
        zk_game.destroyed = c.destroyed;
        zk_game.score = 7000;
        enter();
        press(VGAMEPAD_OK | VGAMEPAD_CANCEL);  // during the tally: only the skip
        EXPECT_EQ(zk_game.play_state, STATE_LEVEL_END);
        EXPECT_EQ(afm, 50);
        press(VGAMEPAD_OK | VGAMEPAD_CANCEL);
        EXPECT_EQ(zk_game.play_state, c.state);
        EXPECT_EQ(loads, c.loads);
        EXPECT_EQ(zk_game.level_no, c.level_no);
    }
    // The replay took the continue and the score the level started with.
    zk_game.continues = 1;
    zk_game.destroyed = 3;
    zk_game.score = 9000;
    zk_game.score_pending = 0;
    enter();
    press(VGAMEPAD_OK);
    press(VGAMEPAD_OK | VGAMEPAD_CANCEL);
    EXPECT_EQ(zk_game.continues, 0);
    EXPECT_EQ(total(), flow.start_score);
}

struct GameOverTest : FlowTest {
    void SetUp() override
    {
        FlowTest::SetUp();
        hiscore_set_defaults();
        zk_game.play_state = STATE_GAME_OVER;
        zk_game.level_no = 36;
        menu_sel = 0;
    }
    static void press(uint32_t mask)
    {
        buttons(mask);
        game_over_input();
    }
    static void type(int letter)
    {
        menu_sel = letter;
        press(VGAMEPAD_OK);
    }
};

TEST_F(GameOverTest, AScoreOutsideTheHallOfFameShowsGameOverThenTheHall)
{
    zk_game.score = 0;
    zk_game.score_pending = 0;
    game_over_enter();
    EXPECT_EQ(gameover, 1);
    EXPECT_EQ(flow.name_entry, 0);
    press(VGAMEPAD_CANCEL);
    EXPECT_EQ(zk_game.play_state, STATE_MENU);
    EXPECT_EQ(menu_sys, MENU_HALLOFFAME);
    EXPECT_EQ(menu_tar, MENU_HALLOFFAME);
    EXPECT_EQ(menu_sel, MENU_HALL_BACK);  // BACK TO MAIN MENU, on its row as ever
    EXPECT_EQ(menu_ofs, 3 - MENU_HALL_BACK);
    EXPECT_EQ(menu_dir, -1);
    EXPECT_FLOAT_EQ(menu_fx, 640.0f);
}

TEST_F(GameOverTest, NameEntryTakesNineLettersAndEnters)
{
    zk_game.score = 4000000;
    zk_game.score_pending = 1;  // still rolling in: it counts
    game_over_enter();
    ASSERT_EQ(flow.name_entry, 1);
    for (int i = 0; i < 10; ++i)
        type(i);  // the tenth is refused
    EXPECT_STREQ(hien, "ABCDEFGHI");
    type(26);  // ERASE
    press(VGAMEPAD_CANCEL);
    EXPECT_STREQ(hien, "ABCDEFG");
    type(27);  // ACCEPT
    EXPECT_EQ(zk_game.play_state, STATE_MENU);
    EXPECT_EQ(menu_sys, MENU_HALLOFFAME);
    EXPECT_EQ(hiscore_entries[0].score, 4000001u);
    EXPECT_EQ(hiscore_entries[0].level, 36);
    EXPECT_STREQ(hiscore_entries[0].name, "ABCDEFG");
}

TEST_F(GameOverTest, TheKeyCursorStaysOnTheKeyboard)
{
    zk_game.score = 4000000;
    game_over_enter();
    const struct { int from; uint32_t button; int to; } cases[] = {
        {0, VGAMEPAD_LEFT, 0},  {0, VGAMEPAD_UP, 0},     {5, VGAMEPAD_UP, 0},  {20, VGAMEPAD_DOWN, 27},
        {27, VGAMEPAD_RIGHT, 27}, {3, VGAMEPAD_DOWN, 14}, {14, VGAMEPAD_UP, 3}, {4, VGAMEPAD_RIGHT, 5},
    };
    for (const auto &c : cases) {
        menu_sel = c.from;
        press(c.button);
        EXPECT_EQ(menu_sel, c.to) << c.from;
    }
    // Cancel with nothing typed removes nothing; ACCEPT then enters an empty name.
    press(VGAMEPAD_CANCEL);
    type(27);
    EXPECT_STREQ(hiscore_entries[0].name, "");
}


// A longer alphabet (Russian: the Cyrillic capitals, then A to Z) takes rows
// of fifteen keys: Up and Down move by a row, the cursor stays on the keys,
// and Ok types the letter of the key.
TEST_F(GameOverTest, TheGridOfALongerAlphabetMovesByItsRows)
{
    // The language of the system for this test, English again after it.
    struct speaking {
        explicit speaking(const char *language)
        {
            setenv("LANGUAGE", language, 1);
            setenv("LANG", "C.UTF-8", 1);
            lang_setup(KESTRIX_BUILT_DATA_DIR "/locale");
            lang_apply(MWK_LANGUAGE_SYSTEM);
        }
        ~speaking()
        {
            setenv("LANGUAGE", "en", 1);
            lang_setup(KESTRIX_BUILT_DATA_DIR "/locale");
            lang_apply(MWK_LANGUAGE_ENGLISH);
        }
    } russian("ru");
    ASSERT_EQ(lang_current(), "ru") << "the build makes the catalogues";
    zk_name_letters.drawn = [](int code) { return code < 0x80 || (code >= 0x400 && code < 0x460); };
    zk_game.score = 4000000;
    game_over_enter();
    ASSERT_EQ(zk_name_grid_letters(), 59);
    ASSERT_EQ(zk_name_grid_columns(), 15);
    const struct { int from; uint32_t button; int to; } cases[] = {
        {3, VGAMEPAD_DOWN, 18}, {18, VGAMEPAD_UP, 3}, {50, VGAMEPAD_DOWN, 60}, {59, VGAMEPAD_UP, 44},
        {60, VGAMEPAD_RIGHT, 60}, {2, VGAMEPAD_UP, 0}, {14, VGAMEPAD_RIGHT, 15},
    };
    for (const auto &c : cases) {
        menu_sel = c.from;
        press(c.button);
        EXPECT_EQ(menu_sel, c.to) << c.from;
    }
    type(0);
    type(6);
    type(33);
    EXPECT_STREQ(hien, "\u0410\u0401A") << "А, Ё, then the Latin A";
    type(60);  // ACCEPT
    EXPECT_STREQ(hiscore_entries[0].name, "\u0410\u0401A");
}

// The keyboard in the name entry: one pass of the game-over state with these
// keys pressed, as Allegro's keyboard handler takes a press under X: the key
// down in its key state, and the character the keyboard's layout gave it
// (0 for a key that types none) into the keyboard buffer.
struct typed {
    int code, scancode;
};

// Keys of a US layout, and of others (the key codes matter only where a key
// is bound to a button).
const typed K{'k', KEY_K}, Z{'z', KEY_Z}, SPACE{' ', KEY_SPACE}, SEVEN{'7', KEY_7}, PAD_3{'3', KEY_3_PAD},
    BACKSPACE{8, KEY_BACKSPACE}, ENTER{13, KEY_ENTER}, ESC{27, KEY_ESC}, RIGHT{0, KEY_RIGHT}, DOWN{0, KEY_DOWN};
typed letter(char c) { return {c, KEY_A + (c - 'a')}; }
typed digit(char c) { return {c, KEY_0 + (c - '0')}; }

struct NameKeysTest : GameOverTest {
    void SetUp() override
    {
        GameOverTest::SetUp();
        vgamepad_init();  // the keyboard handler's callbacks
        zk_game.score = 4000000;
        game_over_enter();
        ASSERT_EQ(flow.name_entry, 1);
    }
    void TearDown() override
    {
        keyboard_lowlevel_callback = nullptr;
        keyboard_ucallback = nullptr;
        GameOverTest::TearDown();
    }
    static void hit(const typed &t)
    {
        key[t.scancode] = 1;
        keyboard_lowlevel_callback(t.scancode);
        simulate_ukeypress(t.code, t.scancode);
    }
    static void pass_with_keys(std::initializer_list<typed> keys)
    {
        for (const typed &t : keys)
            hit(t);
        game_over_pass();
    }
    // Types the keys one pass each.
    static void type_keys(std::initializer_list<typed> keys)
    {
        for (const typed &t : keys)
            pass_with_keys({t});
    }
    // The game font's letters, as the resources tell them: Latin and
    // Cyrillic, no Greek, no CJK.
    static bool latin_and_cyrillic(int code) { return code < 0x250 || (code >= 0x400 && code < 0x460) || (code >= 0x1E00 && code < 0x1F00); }
};

TEST_F(NameKeysTest, LettersDigitsAndSpaceTypeAndEnterAccepts)
{
    type_keys({K, Z, SPACE, SEVEN, PAD_3, BACKSPACE, BACKSPACE});
    EXPECT_STREQ(hien, "KZ ");
    EXPECT_EQ(menu_sel, -1) << "typing hides the ring";
    type_keys({digit('2'), letter('x'), letter('y'), letter('z'), letter('q'), letter('w'), letter('e')});  // the tenth is refused
    EXPECT_STREQ(hien, "KZ 2XYZQW");
    EXPECT_EQ(zk_game.play_state, STATE_GAME_OVER);
    pass_with_keys({ENTER});
    EXPECT_EQ(zk_game.play_state, STATE_MENU);
    EXPECT_EQ(menu_sys, MENU_HALLOFFAME);
    EXPECT_EQ(flow.name_entry, 0);
    EXPECT_STREQ(hiscore_entries[0].name, "KZ 2XYZQW");
}

// Keys typed within one pass type in the order they were typed.
TEST_F(NameKeysTest, KeysOfOnePassTypeInTheirOrder)
{
    pass_with_keys({letter('z'), letter('o'), letter('e'), PAD_3, letter('a')});
    EXPECT_STREQ(hien, "ZOE3A");
}

// Space is Ok and the arrows are the grid's: on the grid they act as the
// buttons; once a letter was typed, Space types a space. An arrow brings the
// ring back, on ACCEPT; trailing spaces are left out of the name.
TEST_F(NameKeysTest, KeysBoundToTheGridAreItsButtonsUntilTheFirstLetter)
{
    menu_sel = 2;  // C
    pass_with_keys({SPACE});
    EXPECT_STREQ(hien, "C") << "Space is Ok on the grid";
    EXPECT_EQ(menu_sel, 2);
    pass_with_keys({RIGHT});
    EXPECT_EQ(menu_sel, 3);
    type_keys({letter('o'), SPACE, SPACE});
    EXPECT_STREQ(hien, "CO  ");
    EXPECT_EQ(menu_sel, -1);
    pass_with_keys({DOWN});
    EXPECT_EQ(menu_sel, 27) << "back on the grid, on ACCEPT";
    EXPECT_STREQ(hien, "CO  ");
    pass_with_keys({SPACE});  // Ok on ACCEPT
    EXPECT_EQ(zk_game.play_state, STATE_MENU);
    EXPECT_STREQ(hiscore_entries[0].name, "CO");
}

// A key tapped and let go between two passes (a slow frame on a busy
// machine) still types, once; one pressed during play, before the entry
// opened, does not.
TEST_F(NameKeysTest, AKeyTappedBetweenTwoPassesTypesOnce)
{
    hit(letter('q'));  // during play: no button took it
    key[KEY_Q] = 0;
    zk_game.play_state = STATE_GAME_OVER;
    game_over_enter();
    game_over_pass();
    EXPECT_STREQ(hien, "");
    keyboard_lowlevel_callback(KEY_9);
    simulate_ukeypress('9', KEY_9);
    keyboard_lowlevel_callback(KEY_9 | 0x80);
    game_over_pass();
    game_over_pass();
    EXPECT_STREQ(hien, "9");
}

TEST_F(NameKeysTest, ALeadingSpaceIsRefusedAndEscStillErases)
{
    menu_sel = -1;  // typing
    pass_with_keys({SPACE});
    EXPECT_STREQ(hien, "");
    type_keys({letter('h'), letter('i')});
    pass_with_keys({ESC});  // Cancel erases, while typing too
    EXPECT_STREQ(hien, "H");
    EXPECT_EQ(menu_sel, -1);
    // A key held down types once; Ok, bound to Space, does not act on it.
    hit(letter('j'));
    game_over_pass();
    game_over_pass();
    EXPECT_STREQ(hien, "HJ");
    // Enter bound to Ok is Ok: with no key ringed, it accepts.
    settings.controls[6] = VGAMEPAD_KEYBOARD | KEY_ENTER;
    vgamepad_set(settings.controls);
    pass_with_keys({ENTER});
    EXPECT_EQ(zk_game.play_state, STATE_MENU);
    EXPECT_STREQ(hiscore_entries[0].name, "HJ");
}

// The letters of a German, French or Russian keyboard type in capitals
// (the German sharp s as its capital), as many as the ten bytes of the hall
// of fame hold whole: a character that would not fit is refused, never cut,
// and Backspace takes a whole character. What the game font cannot draw,
// and what is no letter, digit or space, types nothing.
TEST_F(NameKeysTest, TheKeyboardsLayoutTypesItsLettersInCapitalsWhileTheyFitWhole)
{
    zk_name_letters.drawn = latin_and_cyrillic;
    menu_sel = -1;
    const int other = KEY_OPENBRACE;  // the key's code plays no part
    type_keys({{0xFC, other}, {0xDF, other}, {0x436, other}, {0x3BB, other}, {0x4E2D, other}, {'!', KEY_1},
               {0x20AC, KEY_E}, {0xE9, KEY_2}});
    EXPECT_STREQ(hien, "\u00DC\u1E9E\u0416\u00C9") << "Ü ẞ Ж É: nine bytes, no Greek, no CJK, no '!' or '€'";
    type_keys({letter('a'), digit('1')});
    EXPECT_STREQ(hien, "\u00DC\u1E9E\u0416\u00C9") << "the field is full";
    pass_with_keys({BACKSPACE});
    EXPECT_STREQ(hien, "\u00DC\u1E9E\u0416") << "É went whole";
    type_keys({letter('a'), {0x436, other}, digit('1')});
    EXPECT_STREQ(hien, "\u00DC\u1E9E\u0416A1") << "Ж, two bytes, does not fit in the one left";
    pass_with_keys({ENTER});
    EXPECT_STREQ(hiscore_entries[0].name, "\u00DC\u1E9E\u0416A1");
}

// Before the game font is loaded (or where it lacks the other languages'
// letters) only A to Z type.
TEST_F(NameKeysTest, WithoutTheOtherLanguagesLettersOnlyAToZType)
{
    menu_sel = -1;
    type_keys({{0xFC, KEY_OPENBRACE}, letter('u'), {0x436, KEY_SEMICOLON}});
    EXPECT_STREQ(hien, "U");
}

}  // namespace
