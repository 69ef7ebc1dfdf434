#include "support/ocr.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <string>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace kx {

namespace {

std::string run(const std::string &command)
{
    std::string out;
    if (FILE *p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

// The picture file's pixels as 8-bit grey (luminance), rows from the top.
struct grey_picture {
    int width = 0, height = 0;
    std::vector<int> v;
};

grey_picture read_grey(const std::string &png)
{
    grey_picture g;
    const std::string bytes = run("convert '" + png + "' -depth 8 -colorspace Gray pgm:- 2>/dev/null");
    int maxval = 0, consumed = 0;
    if (std::sscanf(bytes.c_str(), "P5 %d %d %d%n", &g.width, &g.height, &maxval, &consumed) != 3 || maxval != 255)
        return {};
    const size_t start = static_cast<size_t>(consumed) + 1;  // one white-space byte after the header
    if (g.width <= 0 || g.height <= 0 || bytes.size() < start + static_cast<size_t>(g.width) * g.height)
        return {};
    g.v.resize(static_cast<size_t>(g.width) * g.height);
    for (size_t i = 0; i < g.v.size(); ++i)
        g.v[i] = static_cast<unsigned char>(bytes[start + i]);
    return g;
}

// Dark ink on white for the part `r`: on a dark backdrop the picture
// inverted, on a banded one how far a pixel stands above its row's median.
bool write_ink(const grey_picture &g, const rect &r, backdrop under, const std::string &pgm)
{
    const int x0 = std::max(r.x0, 0), x1 = std::min(r.x1, g.width);
    const int y0 = std::max(r.y0, 0), y1 = std::min(r.y1, g.height);
    if (x1 <= x0 || y1 <= y0)
        return false;
    std::string out = "P5 " + std::to_string(x1 - x0) + " " + std::to_string(y1 - y0) + " 255\n";
    std::vector<int> row;
    for (int y = y0; y < y1; ++y) {
        row.assign(g.v.begin() + static_cast<long>(y) * g.width + x0, g.v.begin() + static_cast<long>(y) * g.width + x1);
        std::nth_element(row.begin(), row.begin() + row.size() / 2, row.end());
        const int base = under == backdrop::banded ? row[row.size() / 2] : 0;
        const int gain = under == backdrop::banded ? 3 : 1;
        for (int x = x0; x < x1; ++x) {
            const int v = g.v[static_cast<size_t>(y) * g.width + x];
            // Lit text stands above 215 of 255: the lightest squares of the menus' pattern stay below 200.
            const int ink = under == backdrop::lit ? (v >= 215 ? 255 : 0) : std::clamp((v - base) * gain, 0, 255);
            out += static_cast<char>(255 - ink);
        }
    }
    std::ofstream f(pgm, std::ios::binary);
    f << out;
    return static_cast<bool>(f);
}

// The characters of UTF-8 text (a byte that starts none stands for itself).
std::u32string decoded(const std::string &s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        char32_t code = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + k < s.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += code;
        i += static_cast<size_t>(n);
    }
    return out;
}

std::string encoded(const std::u32string &s)
{
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// What is compared of a reading: lower case (of every script), without
// spaces and quotes, which tesseract reads less surely than letters (a quote
// may come out as a curly one or as '!', two words run together or apart).
std::string plain(const std::string &s)
{
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    std::u32string out;
    for (char32_t c : decoded(s)) {
        if (c == U'\u2018' || c == U'\u2019' || c == U'\u201C' || c == U'\u201D' || c == U'\u00AB' ||
            c == U'\u00BB' || c == U'\'' || c == U'"' || c == U'`' || c == U'!' || c == U' ' || c == U'\n' ||
            c == U'\t' || c == U'\r' || c == U'\f')
            continue;
        out += unicode ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), unicode)) : c;
    }
    return encoded(out);
}

std::string tesseract(const std::string &picture, const std::string &language)
{
    // A block of lines.
    return run(std::string(TESSERACT) + " '" + picture + "' stdout --psm 6 -l " + language + " 2>/dev/null");
}

// The text of a picture of dark ink on white (`ink`, removed after):
// scaled up smoothly `scale` times, then made black and white at
// `threshold` per cent (small glyphs come out whole), as `part`.
std::string read_ink(const std::string &ink, const std::string &part, int scale, int threshold,
                     const std::string &language)
{
    const std::string prepare = "convert '" + ink + "' -filter Lanczos -resize " + std::to_string(scale * 100) +
                                "% -threshold " + std::to_string(threshold) + "% '" + part + "' 2>/dev/null";
    std::string text;
    if (std::system(prepare.c_str()) == 0)
        text = tesseract(part, language);
    std::error_code ignored;
    std::filesystem::remove(ink, ignored);
    std::filesystem::remove(part, ignored);
    return text;
}

}  // namespace

std::string ocr(const std::string &png, const rect &r, backdrop under, int scale, const std::string &language)
{
    const std::string ink = png + ".ink.pgm";
    if (!write_ink(read_grey(png), r, under, ink))
        return "";
    return read_ink(ink, png + ".ocr.png", scale, under == backdrop::banded ? 50 : 55, language);
}

std::string ocr_line(const std::string &png, const image &img, backdrop under, double x, double y,
                     double half_width, const std::string &language)
{
    return ocr(png, text_box(img, x, y, half_width), under, 4, language);
}

std::string ocr_ink(const std::string &scratch, const image &img, const rect &r, bool (*ink)(const rgb &),
                    const std::string &language, int scale)
{
    const int x0 = std::max(r.x0, 0), x1 = std::min(r.x1, img.width);
    const int y0 = std::max(r.y0, 0), y1 = std::min(r.y1, img.height);
    if (x1 <= x0 || y1 <= y0)
        return "";
    const std::string pgm = scratch + ".ink.pgm", part = scratch + ".ocr.png";
    {
        std::ofstream f(pgm, std::ios::binary);
        f << "P5 " << x1 - x0 << " " << y1 - y0 << " 255\n";
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                f.put(ink(img.at(x, y)) ? '\0' : '\377');
    }
    return read_ink(pgm, part, scale, 50, language);
}

bool reads(const std::string &text, const std::string &word) { return plain(text).find(plain(word)) != std::string::npos; }

}  // namespace kx
