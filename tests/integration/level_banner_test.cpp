// The level banner of the real game in a real window: the level's hint under
// "Level 01" and, once the banner takes Ok, the prompt with the name of the
// key bound to Ok, read off the screen by OCR.
#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"
#include "support/session.h"

namespace {

// The words tesseract reads in a picture of the game: its light text kept
// from the grey clear colour (a luminance of 56 %) and turned to dark text on
// white, enlarged, as OCR wants it; one space between words.
std::string ocr_words(const kx::sandbox &box, const std::string &png)
{
    const std::string clean = png + ".ocr.png";
    if (box.run("/usr/bin/convert", {png, "-colorspace", "Gray", "-resize", "200%", "-threshold", "75%",
                            "-negate", clean})
            .status != 0)
        return "";
    const std::string text = box.run("/usr/bin/tesseract", {clean, "stdout", "--psm", "6"}).out;
    std::string words;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t';
        if (!space)
            words += c;
        else if (!words.empty() && words.back() != ' ')
            words += ' ';
    }
    return words;
}

struct banner_case {
    const char *name;
    std::string controls;  // a [Controls] section, or none for the default keys
    const char *start_key;
    const char *prompt;
};

using LevelBanner = kx::game_test;

TEST_F(LevelBanner, ShowsTheHintAndThenThePromptWithTheBoundOkKey)
{
    // 67 is Allegro's Enter: Ok bound to it must be named so.
    const banner_case cases[] = {
        {"default", "", "space", "PRESS SPACE"},
        {"ok-on-enter", "[Controls]\nOk = " + std::to_string(0x10000000 | 67) + "\n", "Return",
         "PRESS ENTER"},
    };
    for (const banner_case &c : cases) {
        SCOPED_TRACE(c.name);
        kx::game_session game(std::string("banner-") + c.name);
        game.start(std::string(kx::WINDOWED_CONFIG) + c.controls);
        game.to_main_menu();
        game.choose_row(c.start_key, "new game", -180);  // START: the new-game menu, CANCEL highlighted
        game.walk("new game", "Up", {-130, -80});
        game.choose(c.start_key, "level start");  // NORMAL: level 1's banner, its prompt shown
        const std::string shot = game.shot("level start");
        const std::string words = ocr_words(game.box, shot);
        EXPECT_NE(words.find("First steps: three kinds in a small cube."), std::string::npos)
            << words << "\n(" << shot << ")";
        EXPECT_NE(words.find("column of the front face."), std::string::npos) << words;
        EXPECT_NE(words.find(c.prompt), std::string::npos) << words;
        ASSERT_TRUE(kx::request_close());
        const kx::run_result r = game.finish();
        EXPECT_EQ(r.status, 0) << r.err;
    }
}

}  // namespace
