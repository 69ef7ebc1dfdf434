/*
 * Reads a binary PPM picture into memory, moves its pixels off the mask colour and encodes it as
 * bitmap object bytes. The header is checked in full before its sides size the pixel buffer, which
 * caps it at 4096 x 4096 x 3 = 50331648 bytes.
 */
#include "picture.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "datafile_writer.h"

namespace {

// Reads the next header number, skipping white space and '#' comments.
bool header_number(std::istream &in, long *value)
{
    int c = in.get();
    while (in && (std::isspace(c) || c == '#')) {
        if (c == '#')
            while (in && c != '\n')
                c = in.get();
        c = in.get();
    }
    long v = 0;
    int digits = 0;
    while (in && std::isdigit(c) && digits < 7) {
        v = v * 10 + (c - '0');
        digits++;
        c = in.get();
    }
    *value = v;
    // Reading stops at seven digits and seven are refused, so 999999 is the largest value and v
    // cannot overflow. Exactly one white space character is consumed after the number; after the
    // third one the stream stands on the first pixel byte.
    return digits > 0 && digits < 7 && std::isspace(c);
}

}  // namespace

bool kdat_read_ppm(const std::string &path, kdat_picture *out, std::string *error)
{
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    long w = 0, h = 0, max = 0;
    if (!in || !in.read(magic, 2) || magic[0] != 'P' || magic[1] != '6' ||
        !header_number(in, &w) || !header_number(in, &h) || !header_number(in, &max) ||
        max != 255 || w < 1 || h < 1 || w > 4096 || h > 4096) {
        *error = path + ": not an 8-bit binary PPM picture";
        return false;
    }
    out->width = static_cast<int>(w);
    out->height = static_cast<int>(h);
    out->rgb.resize(static_cast<size_t>(w * h * 3));
    if (!in.read(reinterpret_cast<char *>(out->rgb.data()),
                 static_cast<std::streamsize>(out->rgb.size()))) {
        *error = path + ": picture data cut short";
        return false;
    }
    return true;
}

void kdat_unmask(kdat_picture *picture)
{
    // Written as i + 2 < size because size - 2 would wrap round for an empty picture.
    for (size_t i = 0; i + 2 < picture->rgb.size(); i += 3)
        if (picture->rgb[i] == 255 && picture->rgb[i + 1] == 0 && picture->rgb[i + 2] == 255) {
            picture->rgb[i] = 254;
            picture->rgb[i + 2] = 254;
        }
}

std::vector<uint8_t> kdat_encode_bitmap(const kdat_picture &picture)
{
    std::vector<uint8_t> out;
    kdat_put16(out, 24);
    kdat_put16(out, picture.width);
    kdat_put16(out, picture.height);
    out.insert(out.end(), picture.rgb.begin(), picture.rgb.end());
    return out;
}
