#include "frontend/name_letters.h"

#include <allegro.h>
#include <locale.h>
#include <wctype.h>

#include <algorithm>

#include "lang/lang.h"

zk_name_letters_record zk_name_letters;

namespace {

constexpr int SHARP_S = 0xDF, CAPITAL_SHARP_S = 0x1E9E;

// The keys of the English grid: rows of eleven, 44 units apart, 40 between
// rows, the first row at y 10; a ring of 80 x 70 units round the chosen key.
constexpr int32_t ROW = 11;
constexpr int32_t ENGLISH_ROWS = 3;
constexpr float KEY_DX = 44.0f, KEY_DY = 40.0f, FIRST_ROW_Y = 10.0f;
constexpr float RING_HALF_W = 40.0f, RING_HALF_H = 35.0f;
// A longer alphabet takes four rows, closer together round the same middle
// line, and up to fifteen keys a row across the 560 units between the rings'
// reach and the window's edges.
constexpr int32_t MOST_ROWS = 4;
constexpr float CLOSE_DY = 34.0f, GRID_MIDDLE_Y = -30.0f, GRID_WIDTH = 560.0f;

// Letters, their capitals and their classes beyond ASCII, whatever locale
// the program runs in (its LC_CTYPE stays "C").
locale_t unicode_ctype()
{
    static const locale_t ctype = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return ctype;
}

bool is_letter(int code)
{
    if (code < 0x80)
        return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    const locale_t ctype = unicode_ctype();
    return ctype && iswalpha_l(static_cast<wint_t>(code), ctype);
}

int capital_of(int code)
{
    if (code < 0x80)
        return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
    if (code == SHARP_S)
        return CAPITAL_SHARP_S;  // the capital of a name written in capitals
    const locale_t ctype = unicode_ctype();
    return ctype ? static_cast<int>(towupper_l(static_cast<wint_t>(code), ctype)) : code;
}

bool drawn(int code)
{
    if (code < 0x80)
        return code >= 0x20 && code < 0x7F;
    return zk_name_letters.drawn && zk_name_letters.drawn(code);
}

struct grid_record {
    bool made = false;
    uint32_t generation = 0;
    bool (*drawn)(int) = nullptr;
    std::vector<int> letters;
};
grid_record grid;

// The catalogue's alphabet taken letter by letter: capitals the font draws,
// each once, at most as many as the grid shows; A to Z where none is left.
std::vector<int> alphabet()
{
    // TRANSLATORS: the letters on the keys of the name entry of the hall of fame, in the order they
    // stand: A to Z and the capitals of your language, in the order its players look for them (at
    // most 60 letters in all), for example "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜẞ".
    const char *text = lang_tr("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    std::vector<int> letters;
    for (int c = ugetxc(&text); c != 0 && letters.size() < ZK_NAME_GRID_MOST; c = ugetxc(&text)) {
        const int key = zk_name_char(c);
        if (key && is_letter(key) && std::find(letters.begin(), letters.end(), key) == letters.end())
            letters.push_back(key);
    }
    if (letters.empty())
        for (int c = 'A'; c <= 'Z'; ++c)
            letters.push_back(c);
    return letters;
}

struct grid_shape {
    int32_t columns, rows;
    float dx, dy, first_y;
};

grid_shape shape()
{
    const int32_t n = zk_name_grid_letters();
    if (n <= ROW * ENGLISH_ROWS)
        return {ROW, (n + ROW - 1) / ROW, KEY_DX, KEY_DY, FIRST_ROW_Y};
    const int32_t columns = std::max(ROW, (n + MOST_ROWS - 1) / MOST_ROWS);
    const int32_t rows = (n + columns - 1) / columns;
    const float dx = std::min(KEY_DX, GRID_WIDTH / static_cast<float>(columns - 1));
    return {columns, rows, dx, CLOSE_DY, GRID_MIDDLE_Y + CLOSE_DY * static_cast<float>(rows - 1) / 2.0f};
}

}  // namespace

int zk_name_char(int code)
{
    if (code == ' ' || (code >= '0' && code <= '9'))
        return code;
    if (code <= 0 || code > 0x10FFFF || !is_letter(code))
        return 0;
    int key = capital_of(code);
    if (key == CAPITAL_SHARP_S && !drawn(key))
        key = code;
    return drawn(key) ? key : 0;
}

const std::vector<int> &zk_name_grid()
{
    if (!grid.made || grid.generation != lang_generation() || grid.drawn != zk_name_letters.drawn) {
        grid.letters = alphabet();
        grid.generation = lang_generation();
        grid.drawn = zk_name_letters.drawn;
        grid.made = true;
    }
    return grid.letters;
}

int32_t zk_name_grid_letters() { return static_cast<int32_t>(zk_name_grid().size()); }
int32_t zk_name_grid_erase() { return zk_name_grid_letters(); }
int32_t zk_name_grid_accept() { return zk_name_grid_letters() + 1; }
int32_t zk_name_grid_columns() { return shape().columns; }

float zk_name_grid_x(int32_t n)
{
    const grid_shape s = shape();
    return s.dx * static_cast<float>(n % s.columns) - s.dx * static_cast<float>(s.columns - 1) / 2.0f;
}

float zk_name_grid_y(int32_t n)
{
    const grid_shape s = shape();
    return s.first_y - s.dy * static_cast<float>(n / s.columns);
}

float zk_name_grid_ring_half_width() { return RING_HALF_W * shape().dx / KEY_DX; }
float zk_name_grid_ring_half_height() { return RING_HALF_H * shape().dy / KEY_DY; }

std::string zk_name_utf8(int code)
{
    char text[8] = {};
    usetc(text + usetc(text, code), 0);
    return text;
}
