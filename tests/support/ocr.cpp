#include "support/ocr.h"

#include <algorithm>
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

// What is compared of a reading: lower case, without spaces and quotes,
// which tesseract reads less surely than letters (a quote may come out as
// a curly one or as '!', two words run together or apart).
std::string plain(const std::string &s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 3, "\xE2\x80\x98") == 0 || s.compare(i, 3, "\xE2\x80\x99") == 0 ||
            s.compare(i, 3, "\xE2\x80\x9C") == 0 || s.compare(i, 3, "\xE2\x80\x9D") == 0) {
            i += 2;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c) || c == '\'' || c == '"' || c == '`' || c == '!')
            continue;
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

}  // namespace

std::string ocr(const std::string &png, const rect &r, backdrop under, int scale)
{
    const std::string ink = png + ".ink.pgm", part = png + ".ocr.png";
    if (!write_ink(read_grey(png), r, under, ink))
        return "";
    // Scaled up smoothly, then made black and white: small glyphs come out
    // whole.
    const std::string prepare = "convert '" + ink + "' -filter Lanczos -resize " + std::to_string(scale * 100) +
                                "% -threshold " + (under == backdrop::banded ? "50" : "55") + "% '" + part +
                                "' 2>/dev/null";
    std::string text;
    if (std::system(prepare.c_str()) == 0)
        text = run(std::string(TESSERACT) + " '" + part + "' stdout --psm 6 2>/dev/null");  // a block of lines
    std::error_code ignored;
    std::filesystem::remove(ink, ignored);
    std::filesystem::remove(part, ignored);
    return text;
}

std::string ocr_line(const std::string &png, const image &img, backdrop under, double x, double y,
                     double half_width)
{
    return ocr(png, text_box(img, x, y, half_width), under, 4);
}

bool reads(const std::string &text, const std::string &word) { return plain(text).find(plain(word)) != std::string::npos; }

}  // namespace kx
