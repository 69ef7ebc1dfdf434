// The real game in windows of other shapes than 4:3, and full screen on a
// display of another size than the one asked for: the picture keeps its
// proportions, what covers the screen covers the whole window, nothing is
// cut by the window's edges, the text is as sharp as at 640 x 480 and reads
// back through OCR; and the window carries what the desktop looks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/ocr.h"
#include "support/screens.h"
#include "support/session.h"

namespace {

using kx::count_pixels;
using kx::image;
using kx::rect;
using kx::rgb;
using kx::view_x;
using kx::view_y;

std::string video_config(int width, int height, int fullscreen)
{
    return "[Video]\nWidth = " + std::to_string(width) + "\nHeight = " + std::to_string(height) +
           "\nFullscreen = " + std::to_string(fullscreen) + "\nDepth = 32\n";
}

int channel_distance(const rgb &a, const rgb &b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

bool dark(const rgb &c) { return std::max({c.r, c.g, c.b}) < 8; }
bool text_colour(const rgb &c) { return kx::bright(c) || kx::cyan(c) || kx::red(c); }

// --- Checks of one picture ---

// The menu background on both sides of the 4:3 space, up to the window's
// edges: no pixel left black, and the pattern's light and dark squares.
void expect_background_to_the_edges(const image &img)
{
    const int margin = view_x(img, -320);
    ASSERT_GT(margin, 8) << "a wide view has room beside the 4:3 space";
    for (const rect &side : {rect{0, 0, margin, img.height}, rect{img.width - margin, 0, img.width, img.height}}) {
        EXPECT_EQ(count_pixels(img, side, dark), 0) << "black beside the 4:3 space at x " << side.x0;
        int lightest = 0, darkest = 255;
        for (int y = side.y0; y < side.y1; y += 3)
            for (int x = side.x0; x < side.x1; x += 3) {
                lightest = std::max(lightest, img.at(x, y).r);
                darkest = std::min(darkest, img.at(x, y).r);
            }
        EXPECT_GT(lightest - darkest, 40) << "no pattern beside the 4:3 space at x " << side.x0;
    }
}

// The mean of blue minus red over some columns of a row.
double blue_excess(const image &img, int y, int x0, int x1)
{
    double sum = 0.0;
    for (int x = x0; x < x1; ++x) {
        const rgb c = img.at(x, y);
        sum += c.b - c.r;
    }
    return sum / std::max(1, x1 - x0);
}

// The highlight band lies on its row right up to both edges of the window.
// Its blue pulses in opposite ways at the two ends, so the two margins beside
// the 4:3 space are taken together.
void expect_band_to_the_edges(const image &img, double row)
{
    const int mid = view_y(img, row), off = view_y(img, row + 22.0) - mid, margin = view_x(img, -320);
    const auto margins = [&](int y) {
        return (blue_excess(img, y, 0, margin) + blue_excess(img, y, img.width - margin, img.width)) / 2.0;
    };
    EXPECT_GT(margins(mid) - (margins(mid - off) + margins(mid + off)) / 2.0, 25.0) << "band beside the 4:3 space";
}

// The text of the picture, read by tesseract from the menu's lit letters
// (black on white), upper case without spaces.
std::string read_menu_text(const image &img, const std::string &pgm)
{
    const rect r{view_x(img, -220), view_y(img, 95), view_x(img, 220), view_y(img, -205)};
    std::ofstream out(pgm, std::ios::binary);
    out << "P5\n" << r.x1 - r.x0 << " " << r.y1 - r.y0 << "\n255\n";
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            out.put(text_colour(img.at(x, y)) ? '\0' : '\377');
    out.close();
    std::string text = kx::shell_output(std::string(kx::TESSERACT) + " '" + pgm + "' stdout --psm 6 2>/dev/null");
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }),
               text.end());
    return text;
}

// The front face of the cube at rest, the only thing between the top bar
// and the idle clock that is not the clear colour, beside the clock's
// caption (which stands right under the middle of the face). Nothing of it
// may touch the bar above, and the bar must not hide its top.
rect cube_face(const image &img)
{
    const rgb bg = kx::PLAY_CLEAR;
    const int top = view_y(img, 189), bottom = view_y(img, -200);
    const int caption_x0 = view_x(img, -50), caption_x1 = view_x(img, 50);
    rect box{img.width, img.height, -1, -1};
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < img.width; ++x)
            if ((x < caption_x0 || x >= caption_x1) && !kx::near(img.at(x, y), bg.r, bg.g, bg.b)) {
                box.x0 = std::min(box.x0, x);
                box.x1 = std::max(box.x1, x + 1);
                box.y0 = std::min(box.y0, y);
                box.y1 = std::max(box.y1, y + 1);
            }
    return box;
}

// The glyph edges of the top bar's texts (score, level, counter, all in
// (105, 205, 205) over the bar): among the pixels the text changes, the
// share that is neither the bar nor the text drawn whole over it. The bar
// shades from top to bottom alone, so a column without text gives each
// row's background.
double soft_edge_share(const image &img)
{
    const double c[3] = {105 / 255.0, 205 / 255.0, 205 / 255.0};
    const int free_x = view_x(img, -150);
    int ink = 0, soft = 0;
    for (int y = view_y(img, 238); y < view_y(img, 214); ++y) {
        const rgb bg = img.at(free_x, y);
        const double b[3] = {bg.r / 255.0, bg.g / 255.0, bg.b / 255.0};
        // The printer adds the text's colour over what lies below: c + b (1 - c).
        rgb lit;
        lit.r = static_cast<int>(255.0 * (c[0] + b[0] * (1 - c[0])) + 0.5);
        lit.g = static_cast<int>(255.0 * (c[1] + b[1] * (1 - c[1])) + 0.5);
        lit.b = static_cast<int>(255.0 * (c[2] + b[2] * (1 - c[2])) + 0.5);
        for (int x = view_x(img, -315); x < view_x(img, 315); ++x) {
            const rgb p = img.at(x, y);
            if (channel_distance(p, bg) <= 6)
                continue;
            ++ink;
            soft += channel_distance(p, lit) > 6;
        }
    }
    return ink > 0 ? static_cast<double>(soft) / ink : 1.0;
}

// --- The game in a window of each size ---

struct window_case {
    int width, height;
};

class WindowShape : public kx::game_test, public ::testing::WithParamInterface<window_case> {};

// Level 1 in a window of the size: the main menu, then the cube at rest.
TEST_P(WindowShape, KeepsTheProportionsFillsTheWindowAndDrawsSharpText)
{
    const window_case size = GetParam();
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    kx::game_session game("shape-" + name, "1920x1080x24");
    kx::sandbox &box = game.box;
    game.start(video_config(size.width, size.height, 0));
    // Keys go where the pointer is: over the window at the screen's top left.
    std::system("xdotool mousemove 5 5");

    image img = game.to_main_menu();
    ASSERT_EQ(img.width, size.width);
    ASSERT_EQ(img.height, size.height);
    EXPECT_EQ(kx::screen_kind(img), "main menu") << "every text where the 4:3 space puts it";
    const bool wide = size.width * 3 > size.height * 4;
    if (wide) {
        expect_background_to_the_edges(img);
        expect_band_to_the_edges(img, 20);
    }
    // Its texts are read once the game has ended: tesseract at full HD on a
    // busy machine can take longer than the 30 s without a key after which
    // the main menu starts the demo.
    const image menu = img;

    game.choose_row("space", "new game", -180);  // START: the new-game menu on CANCEL
    game.walk("new game", "Up", {-130, -80, -30});
    game.choose("space", "level start");  // EASY: level 1, a full 3 x 3 x 3 cube
    img = game.choose("space", "level play");
    EXPECT_EQ(kx::screen_kind(img), "level play");

    // The front face is square and whole, below the bar.
    const rect face = cube_face(img);
    ASSERT_GT(face.x1, face.x0);
    const double w = face.x1 - face.x0, h = face.y1 - face.y0;
    EXPECT_NEAR(w / h, 1.0, 0.02) << "front face " << w << " x " << h;
    EXPECT_GT(face.y0, view_y(img, 189)) << "the top of the cube reaches the bar";
    EXPECT_GT(face.x0, 0);
    EXPECT_LT(face.x1, img.width);
    EXPECT_NEAR(h / img.height, 0.78, 0.03) << "the cube's share of the height, as at 640 x 480";

    // The bar covers the window from edge to edge; its texts stand inside.
    for (int y = view_y(img, 236); y < view_y(img, 192); y += 4) {
        const rgb middle = img.at(view_x(img, -150), y);
        EXPECT_LE(channel_distance(img.at(0, y), middle), 3) << "bar at the left edge, row " << y;
        EXPECT_LE(channel_distance(img.at(img.width - 1, y), middle), 3) << "bar at the right edge, row " << y;
    }
    const rect bar{0, 0, img.width, view_y(img, 190)};
    const rect inner{view_x(img, -312), 0, view_x(img, 312), view_y(img, 190)};
    EXPECT_GE(count_pixels(img, inner, kx::cyan), 40) << "score, level and counter";
    EXPECT_EQ(count_pixels(img, bar, kx::cyan), count_pixels(img, inner, kx::cyan)) << "text beyond the 4:3 space";

    // Glyph edges as steep as at 640 x 480, where these texts stand on
    // whole pixels: hardly a pixel between the bar and the text.
    const double soft = soft_edge_share(img);
    RecordProperty("soft_edge_share", std::to_string(soft));
    std::printf("soft glyph edges at %s: %.1f %% of the text's pixels\n", name.c_str(), 100.0 * soft);
    EXPECT_LE(soft, 0.05) << "soft glyph edges at " << name;

    // SIGTERM ends the game from any screen as EXIT does.
    ASSERT_TRUE(box.send_signal(SIGTERM));
    const kx::run_result r = game.finish();
    EXPECT_EQ(r.status, 0) << r.err;

    const std::string read = read_menu_text(menu, box.path("main-menu.pgm"));
    for (const char *item : {"MAINMENU", "START", "HOWTOPLAY", "OPTIONS", "HALLOFFAME", "EXIT"})
        EXPECT_NE(read.find(item), std::string::npos) << item << " not read in: " << read;
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowShape,
                         ::testing::Values(window_case{640, 480}, window_case{1280, 720},
                                           window_case{1920, 1080}),
                         [](const ::testing::TestParamInfo<window_case> &info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Full screen at a size the display cannot switch to (Xvfb switches to none)
// is drawn at the display's size over the whole screen, and the size asked
// for is kept for the next start.
using FullScreen = kx::game_test;

TEST_F(FullScreen, AtAnotherSizeThanTheDisplaysFillsTheScreen)
{
    kx::game_session game("full-screen-800", "1920x1080x24");
    kx::sandbox &box = game.box;
    game.start(video_config(800, 600, 1));
    image img = game.to_main_menu();
    ASSERT_EQ(img.width, 1920);
    ASSERT_EQ(img.height, 1080);
    EXPECT_EQ(kx::screen_kind(img), "main menu");
    expect_background_to_the_edges(img);

    // The whole screen is the game's picture: the root window, corners too.
    const std::string root = box.path("root.png");
    ASSERT_TRUE(kx::screenshot(root));
    const std::string geometry = kx::shell_output("xdotool search --classname '^kestrix$' getwindowgeometry --shell 2>/dev/null");
    EXPECT_NE(geometry.find("X=0\nY=0\nWIDTH=1920\nHEIGHT=1080"), std::string::npos) << geometry;

    EXPECT_NE(box.log().find("0: Full screen 800 x 600 is no mode of the display, using the desktop's 1920 x 1080\n"),
              std::string::npos)
        << box.log();
    EXPECT_EQ(box.log().find("Failed to set"), std::string::npos) << box.log();

    ASSERT_TRUE(box.send_signal(SIGTERM));  // a clean end, as EXIT
    const kx::run_result r = game.finish();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kx::config_value(box.config(), "Width"), "800");
    EXPECT_EQ(kx::config_value(box.config(), "Height"), "600");
    EXPECT_EQ(kx::config_value(box.config(), "Fullscreen"), "1");
}

// --- The window as the desktop sees it ---

std::string desktop_entry_value(const std::string &key)
{
    std::smatch m;
    const std::string entry = kx::read_file(kx::source_dir() + "/dist/kestrix.desktop");
    return std::regex_search(entry, m, std::regex("(^|\n)" + key + "=([^\n]*)")) ? m[2].str() : "";
}

using DesktopIdentity = kx::game_test;

TEST_F(DesktopIdentity, TheShownWindowCarriesTitleClassAndIconOfTheDesktopEntry)
{
    const kx::run_result valid =
        kx::sandbox("desktop-entry").run("/usr/bin/desktop-file-validate", {kx::source_dir() + "/dist/kestrix.desktop"});
    EXPECT_EQ(valid.status, 0) << valid.out << valid.err;
    EXPECT_EQ(valid.out + valid.err, "");
    const std::string wm_class = desktop_entry_value("StartupWMClass");
    EXPECT_EQ(wm_class, "Kestrix");

    kx::game_session game("desktop-identity");
    game.start();
    const std::string shown = kx::shell_output("xdotool search --onlyvisible --classname '^kestrix$' 2>/dev/null");
    ASSERT_FALSE(shown.empty()) << "no shown window of the class kestrix";
    ASSERT_EQ(shown.find('\n'), std::string::npos) << "more than one shown window: " << shown;
    const std::string props = kx::shell_output("xprop -id " + shown + " WM_CLASS WM_NAME _NET_WM_NAME _NET_WM_ICON");

    EXPECT_NE(props.find("WM_CLASS(STRING) = \"kestrix\", \"" + wm_class + "\""), std::string::npos) << props;
    EXPECT_TRUE(std::regex_search(props, std::regex("WM_NAME\\(STRING\\) = \"Zorvane Kestrix II - FPS: [1-9]")))
        << props.substr(0, 400);
    EXPECT_TRUE(std::regex_search(props, std::regex("_NET_WM_NAME\\(UTF8_STRING\\) = \"Zorvane Kestrix II - FPS: [0-9]")))
        << props.substr(0, 400);
    // Every size of the icon, as xprop shows each.
    std::vector<int> sides;
    const std::regex icon_size("Icon \\(([0-9]+) x ([0-9]+)\\)");
    for (auto it = std::sregex_iterator(props.begin(), props.end(), icon_size); it != std::sregex_iterator(); ++it) {
        EXPECT_EQ((*it)[1].str(), (*it)[2].str()) << "a square icon";
        sides.push_back(std::stoi((*it)[1].str()));
    }
    EXPECT_EQ(sides, (std::vector<int>{16, 32, 48, 64, 128})) << props.substr(0, 400);
    game.box.send_signal(SIGTERM);
    EXPECT_EQ(game.finish().status, 0);
}

}  // namespace
