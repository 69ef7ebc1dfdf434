// What the HUD, the AFTERMATH tally, the pause box and the game-over screen
// show for the game record and the flow's timers.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frontend/hud_captions.h"
#include "frontend/hud_items.h"
#include "frontend/text.h"
#include "frontend_support.h"
#include "game/level.h"

namespace {

// Each test starts from the record that frontend_load_game({}) fills and changes only the fields
// it is about. The expectations rest on that sample: a score of 1234, level 7, a quota of 30 and
// 10 blocks destroyed.
class HudTest : public FrontendTest {
protected:
    void SetUp() override
    {
        FrontendTest::SetUp();
        frontend_load_game({});
    }
};

TEST_F(HudTest, ShownValuesScaleLikeTheAddedPoints)
{
    // Difficulty 0 shows the plain values 10000, 10 and 30. Difficulty 1 halves them and 2 takes
    // four fifths. Difficulty 3 stands one below six fifths, 11999 instead of 12000, 11 instead of
    // 12 and 35 instead of 36, so a calculation that rounds instead of cutting would fail here.
    struct {
        int difficulty;
        int32_t completion, last_completion, modifier, overkill;
    } cases[] = {
        {1, 5000, 50000, 5, 15},
        {2, 8000, 80000, 8, 24},
        {3, 11999, 119999, 11, 35},
        {0, 10000, 100000, 10, 30},
    };
    for (const auto &c : cases) {
        zk_game.difficulty = static_cast<int8_t>(c.difficulty);
        // comp picks which completion amount is shown: with 1 the smaller one, with 0 the one ten
        // times as large. The modifier and overkill amounts are checked only under comp 1.
        comp = 1;
        zk_hud_values v = zk_hud_shown_values();
        EXPECT_EQ(v.completion, c.completion) << c.difficulty;
        EXPECT_EQ(v.modifier, c.modifier) << c.difficulty;
        EXPECT_EQ(v.overkill, c.overkill) << c.difficulty;
        comp = 0;
        v = zk_hud_shown_values();
        EXPECT_EQ(v.completion, c.last_completion) << c.difficulty;
    }
}

// The amount lines of a settled tally.
struct amounts {
    // A row that the list lacks leaves its string empty, which then fails against the expected
    // text.
    std::string overkill, completion, modifier;
};
// Finds the three amounts by the height of their row, not by their text, since the text is what
// the caller checks. If several prints share a row the last one wins.
amounts tally_amounts(const zk_text_list &list)
{
    amounts a;
    for (const zk_text_item &item : list) {
        // Amounts are printed right-aligned with a shadow; the check keeps other text at the same
        // height from being taken for one.
        if (item.flags != (TEXT_FX_RIGHT | TEXT_FX_SHADOW))
            continue;
        if (item.y == 30)
            a.overkill = item.text;
        if (item.y == -10)
            a.completion = item.text;
        if (item.y == -50)
            a.modifier = item.text;
    }
    return a;
}

TEST_F(HudTest, TallyAmountsOnEachDifficulty)
{
    zk_game.play_state = STATE_LEVEL_END;
    // At step 6 the lines are at rest, and the amounts have the padded form expected below: the
    // value takes at least three places, so 15 reads "3x  15" and 5 reads "12x   5".
    afm = 6;
    zk_game.quota = 30;
    zk_game.bonus = 12;
    struct {
        // The overkill count is destroyed minus quota, so 33 against 30 gives 3x and exactly 30
        // gives 0x. destroyed is unsigned: in the rows with 29 and 0 a plain subtraction would
        // wrap round to a huge number, and 0x is expected. The modifier count is the bonus of 12,
        // whether the quota was met or not.
        int difficulty;
        uint32_t destroyed;
        int comp_flag;
        amounts shown;
    } cases[] = {
        {1, 33, 1, {"3x  15", "1x 5000", "12x   5"}},
        {1, 30, 0, {"0x  15", "1x 50000", "12x   5"}},
        {2, 40, 1, {"10x  24", "1x 8000", "12x   8"}},
        {3, 31, 1, {"1x  35", "1x 11999", "12x  11"}},
        {3, 31, 0, {"1x  35", "1x 119999", "12x  11"}},
        // A missed quota shows what would have been paid, times nothing.
        {3, 29, 1, {"0x  35", "0x 11999", "12x  11"}},
        {2, 0, 1, {"0x  24", "0x 8000", "12x   8"}},
    };
    for (const auto &c : cases) {
        zk_game.difficulty = static_cast<int8_t>(c.difficulty);
        zk_game.destroyed = c.destroyed;
        comp = static_cast<uint8_t>(c.comp_flag);
        const amounts a = tally_amounts(zk_hud_text_items());
        EXPECT_EQ(a.overkill, c.shown.overkill) << c.difficulty << "/" << c.destroyed;
        EXPECT_EQ(a.completion, c.shown.completion) << c.difficulty << "/" << c.destroyed;
        EXPECT_EQ(a.modifier, c.shown.modifier) << c.difficulty << "/" << c.destroyed;
    }
}

TEST_F(HudTest, TallyLinesSlideInStepByStep)
{
    zk_game.play_state = STATE_LEVEL_END;
    zk_game.difficulty = 1;
    zk_game.destroyed = 33;
    // fxd is the way the current step still has to go. A line that slides sideways stands three
    // units off its place for each count, so 100 puts it 300 units out. Lines of earlier steps
    // ignore fxd and lines of later steps are not in the list at all.
    fxd = 100;

    afm = 0;
    zk_text_list list = zk_hud_text_items();
    EXPECT_EQ(find_item(list, "AFTERMATH")->x, -300.0f);
    EXPECT_EQ(find_item(list, "Level complete!"), nullptr);

    afm = 1;
    list = zk_hud_text_items();
    EXPECT_EQ(find_item(list, "AFTERMATH")->x, 0.0f);
    EXPECT_EQ(find_item(list, "AFTERMATH")->y, 160.0f);
    EXPECT_EQ(find_item(list, "Level complete!")->x, 300.0f);
    EXPECT_EQ(find_item(list, "OVERKILL BONUS"), nullptr);

    // The overkill amount is unpadded while it slides in.
    afm = 2;
    list = zk_hud_text_items();
    // The label rests at -300 and its amount at 300. Both are 300 further out here, as step 2 has
    // only begun.
    EXPECT_EQ(find_item(list, "OVERKILL BONUS")->x, -600.0f);
    EXPECT_EQ(find_item(list, "3x 15")->x, 600.0f);
    EXPECT_EQ(find_item(list, "COMPLETION BONUS"), nullptr);

    afm = 4;
    list = zk_hud_text_items();
    // Two steps later the overkill line is at rest and its amount has gained the padding, so the
    // text to look for has changed from "3x 15" to "3x  15".
    EXPECT_EQ(find_item(list, "OVERKILL BONUS")->x, -300.0f);
    EXPECT_EQ(find_item(list, "3x  15")->x, 300.0f);
    EXPECT_EQ(find_item(list, "COMPLETION BONUS")->x, -300.0f);
    EXPECT_EQ(find_item(list, "MODIFIER BONUS")->x, -600.0f);
    EXPECT_EQ(find_item(list, "'OK' TO CONTINUE"), nullptr);

    // Pulse colours trail each other by a tenth of phase per line.
    mwk_system.anim_phase = 1.0f;
    list = zk_hud_text_items();
    // The completion line trails by 0.3. With the phase at 1.0 the sine is sin(3.5) = -0.351,
    // which gives 155 - 28.06, cut to 126, and 105 - 35.08, cut to 69. The casts to int cut in the
    // same way as the colour is expected to.
    const double s = std::sin((1.0 - 0.3) * 5);
    EXPECT_RGB(find_item(list, "COMPLETION BONUS")->color, int(155 + 80 * s), int(105 + 100 * s),
               int(105 + 100 * s));

    afm = 5;
    fxd = 50;
    list = zk_hud_text_items();
    // The prompt rises from below by two units for each count of fxd, so 50 leaves it 100 under
    // its resting place.
    EXPECT_EQ(find_item(list, "'OK' TO CONTINUE")->y, -160.0f - 100);
    afm = 6;
    list = zk_hud_text_items();
    // fxd is still 50, but at step 6 it no longer moves the prompt or the last line.
    EXPECT_EQ(find_item(list, "'OK' TO CONTINUE")->y, -160.0f);
    EXPECT_EQ(find_item(list, "MODIFIER BONUS")->x, -300.0f);
}

TEST_F(HudTest, PromptsFollowTheResultAndContinues)
{
    zk_game.play_state = STATE_LEVEL_END;
    afm = 6;
    zk_game.destroyed = 30;
    // With -1 a missed quota leaves only giving up; with 0, further down, a replay is still
    // offered. While the quota is met the value makes no difference to the prompt checked here.
    zk_game.continues = -1;
    zk_text_list list = zk_hud_text_items();
    EXPECT_RGB(find_item(list, "'OK' TO CONTINUE")->color, 155, 155, 255);
    EXPECT_NE(find_item(list, "Level complete!"), nullptr);

    // One block short of the quota of 30 turns the result and the prompt.
    zk_game.destroyed = 29;
    list = zk_hud_text_items();
    EXPECT_NE(find_item(list, "Level not completed"), nullptr);
    EXPECT_RGB(find_item(list, "'CANCEL' TO GIVE UP")->color, 155, 155, 155);
    EXPECT_EQ(find_item(list, "'OK' TO CONTINUE"), nullptr);

    zk_game.continues = 0;
    list = zk_hud_text_items();
    EXPECT_EQ(find_item(list, "'OK' TO REPLAY, 'CANCEL' TO GIVE UP")->y, -160.0f);
    EXPECT_EQ(find_item(list, "CONTINUES: 0")->y, -200.0f);
    EXPECT_EQ(find_item(list, "'CANCEL' TO GIVE UP"), nullptr);
}

TEST_F(HudTest, TopBarPanelsAndClock)
{
    zk_game.score_pending = 5;
    zk_game.quota = 0;
    zk_game.combo = 12;
    zk_game.bonus = 1;
    zk_game.clock_ticks = 3;
    // The clock moves down by time_fx / 6, so 60 takes it from its resting height of -215 to -225,
    // and it darkens on the way.
    time_fx = 60;
    combo_fx = 100;
    bonus_fx = 0;
    zk_text_list list = zk_hud_text_items();
    // The list is worked through in order: an entry with sets_wave carries no text but sets the
    // wave for the prints after it. The ASSERT stops the test before the wave of an ordinary text
    // item is compared.
    ASSERT_TRUE(list[0].sets_wave);
    EXPECT_EQ(list[0].wave, 3.0f);

    // Score with its glow of two prints while points are pending.
    const auto score = find_all(list, "00001234");
    // The glow prints come first and the number itself last, so that it lies on top; index 2 is
    // therefore the one with the true place and colour. The clock and the combo below follow the
    // same order.
    ASSERT_EQ(score.size(), 3u);
    EXPECT_EQ(score[0]->y, 235.0f);
    EXPECT_EQ(score[2]->x, -310.0f);
    EXPECT_RGB(score[2]->color, 105, 205, 205);
    // No block counter with no quota.
    for (const zk_text_item &item : list)
        EXPECT_EQ(item.text.find('/'), std::string::npos);
    // The clock has slid down by 10 and glows for the first ticks of a second.
    const auto clock = find_all(list, "005");
    ASSERT_EQ(clock.size(), 3u);
    EXPECT_EQ(clock[2]->y, -225.0f);
    // Darker than the full 105, 205, 205 because time_fx is 60.
    EXPECT_RGB(clock[2]->color, 85, 165, 165);
    // Combo number with its two shadow prints, sliding out with its panel.
    const auto combo = find_all(list, "012x");
    ASSERT_EQ(combo.size(), 3u);
    EXPECT_EQ(combo[0]->y, -217.0f);
    EXPECT_EQ(combo[1]->y, -213.0f);
    EXPECT_EQ(combo[2]->x, -470.0f);
    EXPECT_RGB(combo[2]->color, 86, 124, 124);
    EXPECT_EQ(find_item(list, "combo")->y, -165.0f);
    // A bonus below 2 shows the first step.
    EXPECT_EQ(find_item(list, "002x")->x, 270.0f);
    EXPECT_RGB(find_item(list, "bonus")->color, 145, 205, 205);

    // Detail 0: one pink glow print and no shadow prints under the combo.
    settings.detail = 0;
    // Setting destroyed equal to the quota makes the counter appear with its glow, so the two
    // prints found are the glow and then the number.
    zk_game.quota = 10;
    zk_game.destroyed = 10;
    list = zk_hud_text_items();
    EXPECT_EQ(find_all(list, "012x").size(), 1u);
    const auto counter = find_all(list, "010/010");
    ASSERT_EQ(counter.size(), 2u);
    EXPECT_RGB(counter[0]->color, 255, 155, 155);
    EXPECT_EQ(counter[1]->x, 310.0f);
    EXPECT_EQ(counter[1]->flags, TEXT_FX_RIGHT);
}

TEST_F(HudTest, LevelNumberAndBannerByState)
{
    // In play fxd moves the banner by two units a count, so 20 lifts it to 40. The level number
    // fades in meanwhile: 105 - 3 * 20 = 45 and 205 - 6 * 20 = 85.
    fxd = 20;
    zk_text_list list = zk_hud_text_items();
    const zk_text_item *number = find_item(list, "07");
    EXPECT_EQ(number->y, 237.0f);
    EXPECT_EQ(number->flags, TEXT_FX_HCENTER);
    EXPECT_RGB(number->color, 45, 85, 85);
    const auto banner = find_all(list, "Level 07");
    ASSERT_EQ(banner.size(), 2u);
    EXPECT_EQ(banner[0]->y, 40.0f);
    EXPECT_RGB(banner[0]->color, 65, 65, 65);
    EXPECT_RGB(banner[1]->color, 155, 125, 125);
    EXPECT_EQ(banner[1]->flags, TEXT_FX_CENTER | TEXT_FX_WAVE);
    // The wave is 5 for the dark print, 3 for the bright one.
    EXPECT_TRUE((banner[0] - 1)->sets_wave);
    EXPECT_EQ((banner[0] - 1)->wave, 5.0f);
    EXPECT_EQ((banner[1] - 1)->wave, 3.0f);

    zk_game.play_state = STATE_LEVEL_START;
    // number and banner point into the list replaced here and must not be read after this line.
    list = zk_hud_text_items();
    EXPECT_EQ(find_item(list, "07"), nullptr);
    ASSERT_EQ(find_all(list, "Level 07").size(), 2u);
    // fxd is still 20, yet in the level-start state the banner stands still at 0.
    EXPECT_EQ(find_item(list, "Level 07")->y, 0.0f);
    settings.detail = 0;
    ASSERT_EQ(find_all(zk_hud_text_items(), "Level 07").size(), 1u);

    zk_game.play_state = STATE_LEVEL_END;
    // The number has its full colour although fxd is 20: the fade belongs to play alone among the
    // states tried here.
    EXPECT_RGB(find_item(zk_hud_text_items(), "07")->color, 105, 205, 205);
}

TEST_F(HudTest, PauseBoxAndGiveUpQuestion)
{
    zk_game.play_state = STATE_PAUSE;
    fxd = 50;
    // A value unlike the 3 and 5 used elsewhere; the check on the first entry makes sure that the
    // list does not begin by overwriting it.
    mwk_system.wave_amplitude = 350.0f;
    zk_text_list list = zk_hud_text_items();
    // The pause keeps the wave it was given and the level number's colour.
    EXPECT_FALSE(list[0].sets_wave);
    EXPECT_RGB(find_item(list, "07")->color, 105, 205, 205);
    const zk_text_item *title = find_item(list, "GAME PAUSED");
    EXPECT_RGB(title->color, 30, 30, 30);
    EXPECT_EQ(title->flags, TEXT_FX_CENTER | TEXT_FX_WAVE | TEXT_FX_SHADOW);
    EXPECT_EQ(find_item(list, "CONTINUE")->y, -30.0f);
    EXPECT_RGB(find_item(list, "EXIT TO MAIN MENU")->color, 205, 105, 105);
    EXPECT_EQ(find_item(list, "Level 07"), nullptr);

    // The question takes the place of the pause box in the same state. NO stands at -30, where
    // CONTINUE was, and YES takes the red of the exit line.
    pauseexit = 1;
    list = zk_hud_text_items();
    EXPECT_EQ(find_item(list, "GAME PAUSED"), nullptr);
    EXPECT_EQ(find_item(list, "YOUR PROGRESS WILL BE IGNORED")->y, 130.0f);
    EXPECT_EQ(find_item(list, "REALLY GIVE UP?")->y, 80.0f);
    EXPECT_EQ(find_item(list, "NO")->y, -30.0f);
    EXPECT_RGB(find_item(list, "YES")->color, 205, 105, 105);
}

TEST_F(HudTest, GameOverWaveSettles)
{
    zk_game.play_state = STATE_GAME_OVER;
    gameover = 1;
    fxd = 200;
    const zk_text_list list = zk_hud_text_items();
    const zk_text_item *over = find_item(list, "GAME OVER");
    // The next check reads the entry before this one, so a missing text has to end the test here.
    ASSERT_NE(over, nullptr);
    EXPECT_EQ((over - 1)->wave, 400.0f);
    EXPECT_EQ(over->flags, 67);
    EXPECT_RGB(find_item(list, "TRY AGAIN!")->color, 105, 105, 205);
    // The list closes by setting the wave back to 3, so that the strong wave of 400 does not carry
    // over to text drawn later.
    EXPECT_TRUE(list.back().sets_wave);
    EXPECT_EQ(list.back().wave, 3.0f);
    gameover = 0;
    // The state alone does not show the text; the gameover flag has to be set as well.
    EXPECT_EQ(find_item(zk_hud_text_items(), "GAME OVER"), nullptr);
}

TEST_F(HudTest, PickedBlockKind)
{
    const int n = 3;
    frontend_sample_cube cube(n);
    // The record only borrows the level: cube owns it and lives until the end of this test.
    zk_game.level = &cube.level;
    // Front row of plane 1, column 2.
    cube.at(2, 1, n - 1).tex = 6;
    // A different kind at the back of the same column. If the pick read the wrong end of the row
    // it would return 4 instead of 6.
    cube.at(2, 1, 0).tex = 4;

    struct {
        int col, plane, kind;
    } cases[] = {{2, 1, 6}, {-1, 1, 0}, {2, -1, 0}, {3, 1, 0}, {1, 1, 0}, {2, 5, 0}};
    // After the one valid pick come a column and a plane of -1, a column equal to n, an empty
    // place and a plane far outside. All of these have to give 0 without reading past the cube.
    for (const auto &c : cases) {
        zk_game.pick_col = static_cast<int8_t>(c.col);
        zk_game.pick_plane = static_cast<int8_t>(c.plane);
        EXPECT_EQ(zk_hud_picked_kind(), c.kind) << c.col << "," << c.plane;
    }
    // With no level a pick that was valid before gives 0. This also drops the pointer to cube
    // before cube is destroyed.
    zk_game.level = nullptr;
    zk_game.pick_col = 2;
    zk_game.pick_plane = 1;
    EXPECT_EQ(zk_hud_picked_kind(), 0);
}

}  // namespace

namespace {

// The captions of the HUD's numbers: each while its number is shown, beside
// it; the clock's slides and fades out with the clock.
TEST_F(HudTest, CaptionsNameTheNumbersThatAreShown)
{
    // The level's caption is missing while the banner is up, as the number is then not shown, and
    // the counter's is missing with a quota of 0. The lists are compared whole, so the order of
    // the captions counts too.
    const struct {
        int state;
        int quota;
        std::vector<std::string> captions;
    } cases[] = {
        {STATE_PLAY, 4, {"SCORE", "LEVEL", "BLOCKS / QUOTA", "CLOCK"}},
        {STATE_PAUSE, 4, {"SCORE", "LEVEL", "BLOCKS / QUOTA", "CLOCK"}},
        {STATE_LEVEL_END, 4, {"SCORE", "LEVEL", "BLOCKS / QUOTA", "CLOCK"}},
        {STATE_LEVEL_START, 4, {"SCORE", "BLOCKS / QUOTA", "CLOCK"}},
        {STATE_GAME_OVER, 0, {"SCORE", "CLOCK"}},
    };
    for (const auto &c : cases) {
        zk_game.play_state = static_cast<int8_t>(c.state);
        zk_game.quota = static_cast<uint32_t>(c.quota);
        time_fx = 0;
        std::vector<std::string> shown;
        for (const zk_text_item &item : zk_hud_caption_items())
            shown.push_back(item.text);
        EXPECT_EQ(shown, c.captions) << "state " << c.state;
    }
    zk_game.play_state = STATE_PLAY;
    zk_game.quota = 4;
    time_fx = 0;
    zk_text_list list = zk_hud_caption_items();
    // Under the score at the left edge, the counter's at the right edge,
    // the level's in the middle; all below the numbers' glyphs (y 237 .. 215).
    EXPECT_EQ(find_item(list, "SCORE")->x, -310.0f);
    // Masking leaves the caption free to have other flags and tests only the alignment.
    EXPECT_EQ(find_item(list, "BLOCKS / QUOTA")->flags & TEXT_FX_RIGHT, TEXT_FX_RIGHT);
    EXPECT_EQ(find_item(list, "LEVEL")->flags & TEXT_FX_HCENTER, TEXT_FX_HCENTER);
    for (const char *top : {"SCORE", "LEVEL", "BLOCKS / QUOTA"})
        EXPECT_LT(find_item(list, top)->y, 215.0f) << top;
    // A copy, not a pointer, because list is filled anew below and the resting place is still
    // needed for comparison.
    const zk_text_item clock = *find_item(list, "CLOCK");
    EXPECT_GT(clock.y, -205.0f) << "over the clock's glyphs";
    EXPECT_GT(clock.color.r, 0);
    time_fx = 250;
    list = zk_hud_caption_items();
    // 250 / 6 is an integer division giving 41, so the caption moves down in whole units, just as
    // the clock does.
    EXPECT_FLOAT_EQ(find_item(list, "CLOCK")->y, clock.y - 250 / 6);
    EXPECT_RGB(find_item(list, "CLOCK")->color, 0, 0, 0);
    // The numbers themselves have not moved.
    const zk_text_list numbers = zk_hud_text_items();
    ASSERT_NE(find_item(numbers, "00001234"), nullptr);
    // With no points pending there is no glow print, so the first match is the score itself.
    EXPECT_EQ(find_item(numbers, "00001234")->y, 237.0f);
    // The count is shown as it is even when it exceeds the quota: 10 of 4, not capped at 4.
    ASSERT_NE(find_item(numbers, "010/004"), nullptr);
    EXPECT_EQ(find_item(numbers, "010/004")->x, 310.0f);
}

}  // namespace
