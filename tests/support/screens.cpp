#include "support/screens.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kx {

bool bright(const rgb &c) { return std::min({c.r, c.g, c.b}) >= 190; }
bool cyan(const rgb &c) { return c.g >= 180 && c.b >= 180 && c.g - c.r >= 25 && c.b - c.r >= 25; }
bool green(const rgb &c) { return c.g >= 180 && c.g - c.r >= 25 && c.g - c.b >= 25; }
bool red(const rgb &c) { return c.r >= 180 && c.r - c.g >= 25 && c.r - c.b >= 25; }
bool lilac(const rgb &c) { return c.b >= 180 && c.b - c.r >= 40 && c.b - c.g >= 40; }
bool saturated(const rgb &c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) >= 60; }

const rgb MISSED_CLEAR{76, 25, 25};
const rgb MET_CLEAR{25, 25, 76};

bool sides_clear(const image &img, rgb bg)
{
    const auto is_bg = [bg](const rgb &c) { return near(c, bg.r, bg.g, bg.b); };
    const int y0 = view_y(img, 180), y1 = view_y(img, 24), w = view_x(img, -308);
    const rect left{0, y0, w, y1};
    const rect right{img.width - w, y0, img.width, y1};
    const int area = (left.x1 - left.x0) * (left.y1 - left.y0);
    return count_pixels(img, left, is_bg) == area && count_pixels(img, right, is_bg) == area;
}

bool intro_presents(const image &img)
{
    const auto lit = [](const rgb &c) { return std::max({c.r, c.g, c.b}) > 60; };
    const auto halo = [](const rgb &c) { return c.b >= 120 && c.r <= 90 && c.g <= 90; };
    return count_pixels(img, text_box(img, 0, -120, 70), bright) >= 40 &&
           count_pixels(img, text_box(img, 0, -120, 70), halo) >= 10 &&
           count_pixels(img, {view_x(img, -90), view_y(img, 100), view_x(img, 90), view_y(img, -60)}, lit) >= 2000 &&
           count_pixels(img, {view_x(img, 250), 0, img.width, view_y(img, 200)}, lit) <= 20;
}

bool title_picture(const image &img)
{
    const rgb corner = img.at(0, 0);
    const auto other = [corner](const rgb &c) { return !near(c, corner.r, corner.g, corner.b, 3); };
    return count_pixels(img, {0, 0, img.width, view_y(img, 80)}, other) == 0 &&
           count_pixels(img, {view_x(img, -256), view_y(img, 64), view_x(img, 256), view_y(img, -64)},
                        saturated) >= 300;
}

bool banner_takes_ok(const image &img)
{
    // (155, 155, 255) added over the clear colour gives about (206, 212, 255);
    // the hint's colour is no such blue.
    const auto prompt = [](const rgb &c) { return c.b > 245 && c.r > 180 && c.b - c.r > 25 && c.b - c.g > 25; };
    return sides_clear(img, PLAY_CLEAR) && count_pixels(img, text_box(img, 0, -172, 120), prompt) > 40;
}

namespace {

// The first row from the top of the box with at least `min` pixels that
// pass `test`; -1 when none has.
template <typename Test>
int first_row(const image &img, const rect &r, int min, Test test)
{
    for (int y = r.y0; y < r.y1; ++y)
        if (count_pixels(img, {r.x0, y, r.x1, y + 1}, test) >= min)
            return y;
    return -1;
}

bool right_side_clear(const image &img, rgb bg)
{
    const auto is_bg = [bg](const rgb &c) { return near(c, bg.r, bg.g, bg.b); };
    const rect right{view_x(img, 308), view_y(img, 180), img.width, view_y(img, 24)};
    return count_pixels(img, right, is_bg) == (right.x1 - right.x0) * (right.y1 - right.y0);
}

// The plain backdrop of the level end and of the game over after it.
bool level_end_backdrop(const image &img)
{
    return right_side_clear(img, MISSED_CLEAR) || right_side_clear(img, MET_CLEAR);
}

}  // namespace

bool tally_over(const image &img)
{
    if (!level_end_backdrop(img))
        return false;
    // The prompts' letters, grey or blue added over the backdrop, are light
    // in every channel; the pulsing lines above them are not always.
    const auto lit = [](const rgb &c) { return std::min({c.r, c.g, c.b}) >= 140; };
    // The prompt's capitals reach 7 units above its line (-160) at rest:
    // the first lit row is found within a unit of that, while a prompt still
    // rising stands at least 3 units lower.
    const rect box = text_box(img, 0, -160, 200);
    const int top = first_row(img, box, 20, lit);
    const int unit = std::max(1, view_y(img, -1) - view_y(img, 0));
    return top >= 0 && std::abs(top - view_y(img, -153)) <= unit &&
           count_pixels(img, box, lit) >= 200;
}

namespace {

// A label of the controls table: white, or red on the row being captured.
bool label(const rgb &c) { return bright(c) || red(c); }

// A key of the name entry's keyboard: cyan, or white while selected.
bool key_label(const rgb &c) { return cyan(c) || bright(c); }

// Pixels of one colour around a line of text: at least `min` of them, or
// none at all when `min` is 0.
struct text_check {
    bool (*colour)(const rgb &);
    double x, y, half_width;
    int min;
};

enum class backdrop { any, play, missed, level_end };

struct screen_signature {
    const char *name;
    backdrop behind;
    std::vector<text_check> texts;
    bool (*at_rest)(const image &) = nullptr;  // for screens without a band that shows it
};

// The first and last columns of the pixels of a region that pass `test`
// (x1 < x0 when none does).
template <typename Test>
std::pair<int, int> ink_columns(const image &img, const rect &r, Test test)
{
    int x0 = img.width, x1 = -1;
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, img.height); ++y)
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, img.width); ++x)
            if (test(img.at(x, y))) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
    return {x0, x1};
}

// HOW TO PLAY at rest: its cyan title and the white heading under it
// centred on the view. While a page slides in, the title stands the slide's
// offset (1 unit or more until the slide ends) and the heading 3.5 times it
// to the side.
bool how_to_play_at_rest(const image &img)
{
    const auto centre_off = [&img](double y, double half_width, bool (*colour)(const rgb &)) {
        const auto [x0, x1] = ink_columns(img, text_box(img, 0, y, half_width), colour);
        return x1 >= x0 ? std::abs((x0 + x1 + 1) - img.width) / 2.0 : 1e9;
    };
    const double unit = view_x(img, 1) - view_x(img, 0);
    return centre_off(205, 150, cyan) <= 2.0 && centre_off(165, 200, bright) <= 2.0 * unit + 0.5;
}

// The hall of fame's headings where they stand at rest: NAME begins 2
// units right of -230, SCORE ends 2 units left of 230. Sliding in, they
// stand 3.5 units or more further out (3.5 times the slide's offset, which
// is at least 1 until the slide ends), and the band that tells other menus
// at rest is not drawn while an entry is chosen.
bool hall_at_rest(const image &img)
{
    const double tolerance = 1.5 * (view_x(img, 1) - view_x(img, 0)) + 0.5;
    const auto [name_x0, name_x1] = ink_columns(img, text_box(img, -200, 110, 40), bright);
    const auto [score_x0, score_x1] = ink_columns(img, text_box(img, 200, 110, 40), bright);
    return name_x1 >= name_x0 && score_x1 >= score_x0 && std::abs(name_x0 - view_x(img, -228)) <= tolerance &&
           std::abs(score_x1 - view_x(img, 228)) <= tolerance;
}

// YOUR GAMES at rest: its heading begins at -300 and SCORE ends at 300,
// as the hall of fame's do at their columns.
bool your_games_at_rest(const image &img)
{
    const double tolerance = 1.5 * (view_x(img, 1) - view_x(img, 0)) + 0.5;
    const auto [head_x0, head_x1] = ink_columns(img, text_box(img, -250, 110, 55), bright);
    const auto [score_x0, score_x1] = ink_columns(img, text_box(img, 270, 110, 35), bright);
    return head_x1 >= head_x0 && score_x1 >= score_x0 && std::abs(head_x0 - view_x(img, -298)) <= tolerance &&
           std::abs(score_x1 - view_x(img, 298)) <= tolerance;
}

// Menus at rest, whose items stand at fixed rows; the level states over
// their plain clear colour. The first signature that fits names the screen.
const std::vector<screen_signature> &signatures()
{
    static const std::vector<screen_signature> table = {
        // With a game kept, CONTINUE stands on the title's row, centred: ink
        // right of the middle too, where the visuals screen's left-aligned
        // labels (a longer language's reach the middle) leave none.
        {"main menu", backdrop::any,
         {{bright, 0, 70, 150, 30}, {bright, 100, 70, 50, 10}, {cyan, 0, 70, 150, 0}, {bright, 0, 20, 50, 30},
          {bright, 0, -30, 50, 5}, {bright, 0, -130, 50, 5}, {red, 0, -180, 40, 20}}},
        // Its title a row above the other menus' and an item on every row, of
        // whatever width the language gives it.
        {"main menu", backdrop::any,
         {{cyan, 0, 70, 70, 30}, {bright, 0, 20, 50, 30}, {bright, 0, -30, 50, 5}, {bright, 0, -130, 50, 5},
          {red, 0, -180, 40, 20}}},
        // Each page: its title, the white heading and the green way out.
        {"how to play", backdrop::any,
         {{cyan, 0, 205, 80, 30}, {bright, 0, 165, 150, 20}, {green, 0, -205, 120, 30}, {cyan, 0, 30, 70, 0}},
         how_to_play_at_rest},
        {"new game", backdrop::any,
         {{cyan, 0, 30, 70, 30}, {bright, 0, -130, 40, 20}, {bright, -75, -130, 15, 0}, {red, 0, -180, 60, 20}}},
        // The question before a new game while a game is kept: what is lost above it.
        {"new game question", backdrop::any,
         {{cyan, 0, 80, 200, 30}, {cyan, 0, 30, 90, 30}, {bright, 0, -30, 30, 15}, {red, 0, -80, 30, 15}}},
        {"exit question", backdrop::any,
         {{cyan, 0, 30, 90, 30}, {cyan, 0, 80, 200, 0}, {bright, 0, -30, 30, 15}, {red, 0, -80, 30, 15},
          {bright, 0, -180, 140, 0}, {red, 0, -180, 140, 0}}},
        {"options", backdrop::any,
         {{cyan, 0, 30, 70, 30}, {bright, 0, -130, 140, 30}, {bright, 0, -180, 140, 30}, {green, 0, -130, 140, 0},
          {red, 0, -180, 140, 0}}},
        {"audio options", backdrop::any,
         {{cyan, 0, 30, 100, 30}, {green, 0, -130, 120, 30}, {bright, 0, -180, 110, 30}, {bright, -250, 212, 50, 0}}},
        {"controls", backdrop::any,
         {{bright, -250, 212, 50, 10}, {bright, 0, -80, 140, 30}, {green, 0, -130, 120, 30}, {bright, 0, -180, 110, 30}}},
        // The row being captured is red: the label of the top row may be too.
        {"key capture", backdrop::any,
         {{label, -250, 212, 50, 10}, {bright, 0, -80, 150, 30}, {green, 0, -130, 150, 30}, {bright, 0, -180, 140, 0}}},
        // Its title above LANGUAGE, and BLOCK SYMBOLS under it.
        {"performance options", backdrop::any,
         {{cyan, 0, 175, 200, 30}, {bright, -170, 120, 40, 10}, {bright, -170, 70, 40, 10}, {green, 0, -130, 120, 30},
          {bright, 0, -180, 110, 30}, {cyan, 0, -222, 200, 30}}},
        {"your games", backdrop::any,
         {{bright, -250, 110, 45, 10}, {bright, 270, 110, 30, 10}, {bright, 0, -180, 140, 30}, {cyan, 0, -222, 120, 30}},
         your_games_at_rest},
        {"hall of fame", backdrop::any,
         {{bright, -200, 110, 30, 10}, {bright, 200, 110, 30, 10}, {bright, 0, -180, 140, 30}}, hall_at_rest},
        // Before the name entry, whose bright line at the top the give-up
        // question's first line also lights.
        {"give-up question", backdrop::play, {{cyan, 0, 80, 150, 30}, {red, 0, -80, 30, 15}}},
        {"pause", backdrop::play, {{bright, 0, -30, 60, 30}, {red, 0, -80, 110, 30}}},
        // A practice game's: RESTART LEVEL between the two.
        {"practice pause", backdrop::play, {{bright, 0, -30, 60, 30}, {bright, 0, -80, 90, 30}, {red, 0, -130, 110, 30}}},
        // Its title, and ERASE and ACCEPT under the letters (the tally's
        // lines can light the title's place too).
        {"name entry", backdrop::any,
         {{bright, 0, 130, 250, 60}, {key_label, -180, -130, 40, 30}, {key_label, 180, -130, 40, 30}}},
        // Over the plain backdrop of the level end: particles of blocks
        // destroyed in play can light the same places.
        {"game over", backdrop::level_end, {{bright, 0, 30, 90, 40}, {lilac, 0, -30, 80, 20}}},
        {"level start", backdrop::play, {{bright, 0, 0, 60, 30}}},
        {"level play", backdrop::play, {{cyan, -255, 228, 55, 20}}},
        {"tally", backdrop::missed, {}},
    };
    return table;
}

bool fits(const image &img, const screen_signature &s)
{
    if (s.behind == backdrop::play && !sides_clear(img, PLAY_CLEAR))
        return false;
    if (s.behind == backdrop::missed && !sides_clear(img, MISSED_CLEAR))
        return false;
    if (s.behind == backdrop::level_end && !level_end_backdrop(img))
        return false;
    for (const text_check &t : s.texts) {
        const int n = count_pixels(img, text_box(img, t.x, t.y, t.half_width), t.colour);
        if (t.min == 0 ? n != 0 : n < t.min)
            return false;
    }
    return true;
}

}  // namespace

bool replay_marked(const image &img)
{
    // Red added to the grey of play; its red pulses from 201 to 255, which
    // over the grey gives 229 or more.
    const auto mark = [](const rgb &c) { return c.r >= 215 && c.r - c.g >= 40 && c.r - c.b >= 40; };
    return count_pixels(img, text_box(img, -270, 175, 45), mark) >= 20;
}

int captured_control(const image &img)
{
    const double ys[5] = {220, 180, 140, 100, 60};
    int found = -1;
    for (int i = 0; i < 10; ++i) {
        const double x = i < 5 ? -250 : 250;
        if (count_pixels(img, text_box(img, x, ys[i % 5] - 8, 50), red) < 10)
            continue;
        if (found >= 0)
            return -1;
        found = i;
    }
    return found;
}

int hall_chosen_row(const image &img)
{
    // (255, 255, 155) added over the menu's grey; the other rows are bluish.
    const auto yellow = [](const rgb &c) { return c.r >= 235 && c.g >= 235 && c.r - c.b >= 15; };
    int chosen = -1;
    for (int row = 0; row < 5; ++row) {
        if (count_pixels(img, text_box(img, 0, 70 - 40 * row, 230), yellow) < 20)
            continue;
        if (chosen >= 0)
            return -1;
        chosen = row;
    }
    return chosen;
}

std::string screen_kind(const image &img)
{
    if (img.empty())
        return "";
    if (title_picture(img))
        return "title";
    if (intro_presents(img))
        return "intro";
    // A screen that fits but is not yet at rest is named by none.
    for (const screen_signature &s : signatures())
        if (fits(img, s))
            return !s.at_rest || s.at_rest(img) ? s.name : "";
    return "";
}

}  // namespace kx
