// The level banner of the real game in a real window: the level's hint under
// "Level 01" and, once the banner takes Ok, the prompt with the name of the
// key bound to Ok, read off the screen by OCR.
#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"

namespace {

using kx::built_data_present;
using kx::keys;
using kx::SLIDE;
using kx::skip_to_main_menu;
using kx::start_game;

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

// Pixels of the prompt's colour where the prompt stands: (155, 155, 255)
// printed over the clear colour gives about (206, 212, 255); the hint's
// colour is no such blue.
bool prompt_shown(const kx::image &img)
{
    const kx::rect r = kx::text_box(img, 0, -172, 120);
    return kx::count_pixels(img, r, [](const kx::rgb &c) {
               return c.b > 245 && c.r > 180 && c.b - c.r > 25 && c.b - c.g > 25;
           }) > 40;
}

struct banner_case {
    const char *name;
    std::string controls;  // a [Controls] section, or none for the default keys
    const char *start_key;
    const char *prompt;
};

TEST(LevelBanner, ShowsTheHintAndThenThePromptWithTheBoundOkKey)
{
    if (!built_data_present())
        GTEST_SKIP() << "data/ is not built";
    // 67 is Allegro's Enter: Ok bound to it must be named so.
    const banner_case cases[] = {
        {"default", "", "space", "PRESS SPACE"},
        {"ok-on-enter", "[Controls]\nOk = " + std::to_string(0x10000000 | 67) + "\n", "Return",
         "PRESS ENTER"},
    };
    for (const banner_case &c : cases) {
        SCOPED_TRACE(c.name);
        kx::private_display display;
        ASSERT_TRUE(display.ready());
        kx::sandbox box(std::string("banner-") + c.name);
        box.use_built_data();
        const std::string win = start_game(box, std::string(kx::WINDOWED_CONFIG) + c.controls);
        ASSERT_FALSE(win.empty());
        skip_to_main_menu(win);
        keys(win, {c.start_key}, SLIDE);            // START: the new-game menu, CANCEL highlighted
        keys(win, {"Up", "Up", c.start_key}, 0.5);  // NORMAL: level 1's banner
        const std::string shot = box.path("banner.png");
        const kx::image img = kx::wait_for_view(shot, prompt_shown, 20.0);
        ASSERT_TRUE(prompt_shown(img)) << "no prompt in " << shot;
        const std::string words = ocr_words(box, shot);
        EXPECT_NE(words.find("First steps: three kinds in a small cube."), std::string::npos)
            << words << "\n(" << shot << ")";
        EXPECT_NE(words.find("column of the front face."), std::string::npos) << words;
        EXPECT_NE(words.find(c.prompt), std::string::npos) << words;
        ASSERT_TRUE(kx::request_close());
        const kx::run_result r = box.finish(20.0);
        EXPECT_EQ(r.status, 0) << r.err;
    }
}

}  // namespace
