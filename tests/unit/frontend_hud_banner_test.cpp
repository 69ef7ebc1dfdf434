// The level banner's hint and prompt: the hint in lines under "Level NN", the
// prompt with the name of the key bound to Ok only once the banner takes it,
// and the text broken into lines that fit.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/globals.h"
#include "frontend/hud_items.h"
#include "frontend/text.h"
#include "frontend/text_wrap.h"
#include "frontend_support.h"
#include "input/vgamepad.h"

namespace {

const char hint[] = "First steps: three kinds in a small cube. Turn a plane so that three "
                    "equal blocks reach its front row, or stack one colour down a column.";

class BannerTest : public FrontendTest {
protected:
    void SetUp() override
    {
        FrontendTest::SetUp();
        frontend_load_game({});
        zk_game.play_state = STATE_LEVEL_START;
        std::strcpy(zk_game.hint, hint);
        settings.controls[6] = VGAMEPAD_KEYBOARD | KEY_SPACE;  // Ok
        fadea = 0.0f;
    }
    void TearDown() override
    {
        zk_game.hint[0] = '\0';
        fadea = 0.0f;
        FrontendTest::TearDown();
    }
};

// The items of the banner's hint: centred, below the banner at 0.
std::vector<const zk_text_item *> hint_items(const zk_text_list &list)
{
    std::vector<const zk_text_item *> out;
    for (const zk_text_item &item : list)
        if (!item.sets_wave && item.flags == (TEXT_FX_CENTER | TEXT_FX_SHADOW) && item.y < 0 &&
            item.y > -160)
            out.push_back(&item);
    return out;
}

TEST_F(BannerTest, TheHintStandsInLinesUnderTheBanner)
{
    const zk_text_list list = zk_hud_text_items();
    const auto lines = hint_items(list);
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        joined += (i ? " " : "") + lines[i]->text;
        EXPECT_EQ(lines[i]->x, 0.0f);
        EXPECT_EQ(lines[i]->y, -50.0f - 26.0f * i);
        EXPECT_RGB(lines[i]->color, 105, 205, 205);
        // Without the font every character is measured 11 units wide.
        EXPECT_LE(lines[i]->text.size() * ZK_WRAP_CHAR_WIDTH, 560u) << lines[i]->text;
    }
    EXPECT_EQ(joined, hint);
    EXPECT_EQ(find_item(list, "Level 07")->y, 0.0f);

    // One word as long as a hint may be: broken into lines that fit, every
    // character kept.
    const std::string word(ZK_HINT_MAX, 'W');
    std::strcpy(zk_game.hint, word.c_str());
    const zk_text_list one_word = zk_hud_text_items();
    joined.clear();
    for (const zk_text_item *item : hint_items(one_word)) {
        EXPECT_LE(item->text.size() * ZK_WRAP_CHAR_WIDTH, 560u) << item->text;
        joined += item->text;
    }
    EXPECT_EQ(joined, word);
    std::strcpy(zk_game.hint, hint);

    zk_game.hint[0] = '\0';  // a level without a hint: the banner alone
    EXPECT_TRUE(hint_items(zk_hud_text_items()).empty());
    zk_game.play_state = STATE_PLAY;  // the hint goes with the banner
    std::strcpy(zk_game.hint, hint);
    EXPECT_TRUE(hint_items(zk_hud_text_items()).empty());
}

TEST_F(BannerTest, ThePromptNamesTheOkKeyOnceTheBannerTakesIt)
{
    fadea = 0.5f;  // the curtain still clears: a press now is ignored
    EXPECT_EQ(find_item(zk_hud_text_items(), "PRESS SPACE"), nullptr);
    fadea = 0.0f;
    const auto list = zk_hud_text_items();
    const zk_text_item *prompt = find_item(list, "PRESS SPACE");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->y, -172.0f);
    EXPECT_EQ(prompt->flags, TEXT_FX_CENTER | TEXT_FX_SHADOW);
    EXPECT_RGB(prompt->color, 155, 155, 255);

    const struct {
        int32_t ok;
        const char *prompt;
    } cases[] = {
        {VGAMEPAD_KEYBOARD | KEY_ENTER, "PRESS ENTER"},
        {VGAMEPAD_KEYBOARD | KEY_LEFT, "PRESS LEFT ARROW"},
        {VGAMEPAD_KEYBOARD | KEY_A, "PRESS A"},
        {VGAMEPAD_KEYBOARD | 0, "PRESS 'OK'"},   // a code without a name
        {KEY_SPACE, "PRESS 'OK'"},               // not a keyboard binding
    };
    for (const auto &c : cases) {
        settings.controls[6] = c.ok;
        EXPECT_EQ(zk_hud_ok_prompt(), c.prompt);
        EXPECT_NE(find_item(zk_hud_text_items(), c.prompt), nullptr) << c.prompt;
    }
}

TEST(TextWrap, LinesFitTheWidthAndKeepEveryWord)
{
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    // Allegro's own font: 8 units a character.
    const struct {
        const char *text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three four", 80, {"one two", "three four"}},
        {"one two three four", 72, {"one two", "three", "four"}},
        {"  spaced   out  ", 200, {"spaced out"}},
        // A word wider than the line is broken as late as it fits, and its
        // last piece begins the next line.
        {"a longwordthatcannotfit b", 40, {"a", "longw", "ordth", "atcan", "notfi", "t b"}},
        {"abcdefgh", 32, {"abcd", "efgh"}},
        {"abcdefgh", 7, {"a", "b", "c", "d", "e", "f", "g", "h"}},  // narrower than a character
        {"", 80, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zk_text_wrap(font, c.text, c.width), c.lines);
    }

    // Cut to a number of lines: the last one shown ends in "...", within the width.
    const struct {
        const char *text;
        int width;
        size_t most;
        std::vector<std::string> lines;
    } cut[] = {
        {"one two three four", 80, 2, {"one two", "three four"}},
        {"one two three four", 80, 1, {"one two..."}},
        {"one two three four", 72, 2, {"one two", "three..."}},
        {"abcdefghij", 32, 2, {"abcd", "e..."}},
        {"", 32, 1, {}},
    };
    for (const auto &c : cut) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.most) + " lines");
        EXPECT_EQ(zk_text_wrap_lines(font, c.text, c.width, c.most), c.lines);
    }
}

}  // namespace
