#include "game/datafile_check.h"

#include <allegro.h>

#include <cstdint>
#include <vector>

namespace {

// Largest unpacked datafile the game will consider (its own are far smaller).
constexpr size_t max_bytes = 64u << 20;
constexpr int max_depth = 8;

struct reader {
    const uint8_t *p;
    size_t left;

    bool take(size_t n, const uint8_t **at = nullptr)
    {
        if (n > left)
            return false;
        if (at)
            *at = p;
        p += n;
        left -= n;
        return true;
    }
    bool u8(uint32_t *v)
    {
        const uint8_t *b;
        if (!take(1, &b))
            return false;
        *v = b[0];
        return true;
    }
    bool u16(uint32_t *v)
    {
        const uint8_t *b;
        if (!take(2, &b))
            return false;
        *v = static_cast<uint32_t>(b[0] << 8 | b[1]);
        return true;
    }
    bool u32(uint32_t *v)
    {
        const uint8_t *b;
        if (!take(4, &b))
            return false;
        *v = static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
             static_cast<uint32_t>(b[2]) << 8 | b[3];
        return true;
    }
};

bool objects_intact(reader &r, int depth);

bool bitmap_intact(reader r)
{
    uint32_t bits, w, h;
    if (!r.u16(&bits) || !r.u16(&w) || !r.u16(&h))
        return false;
    const int depth = static_cast<int16_t>(bits);
    size_t bytes_per_pixel;
    switch (depth) {
    case 8: bytes_per_pixel = 1; break;
    case 15: case 16: bytes_per_pixel = 2; break;
    case 24: case 32: bytes_per_pixel = 3; break;
    case -32: bytes_per_pixel = 4; break;
    default: return false;
    }
    return r.take(static_cast<size_t>(w) * h * bytes_per_pixel);
}

bool font_intact(reader r)
{
    uint32_t format, ranges;
    if (!r.u16(&format) || format != 0 || !r.u16(&ranges) || ranges == 0)
        return false;
    for (uint32_t i = 0; i < ranges; i++) {
        uint32_t mono, begin, end;
        if (!r.u8(&mono) || !r.u32(&begin) || !r.u32(&end) || end < begin ||
            end - begin > 0x10FFFF)
            return false;
        for (uint32_t c = begin; c <= end; c++) {
            uint32_t w, h;
            if (!r.u16(&w) || !r.u16(&h))
                return false;
            const size_t row = mono == 1 ? (w + 7) / 8 : w;
            if (!r.take(row * h))
                return false;
        }
    }
    return true;
}

bool object_intact(reader &r, int depth)
{
    uint32_t word;
    for (;;) {  // properties, then the object itself
        if (!r.u32(&word))
            return false;
        if (word != static_cast<uint32_t>(DAT_PROPERTY))
            break;
        uint32_t type, size;
        if (!r.u32(&type) || !r.u32(&size) || !r.take(size))
            return false;
    }
    const int32_t type = static_cast<int32_t>(word);
    uint32_t stored, unpacked;
    const uint8_t *data;
    if (!r.u32(&stored) || !r.u32(&unpacked) || !r.take(stored, &data))
        return false;
    if (static_cast<int32_t>(unpacked) < 0)
        return true;  // compressed by the packfile layer, which checks its own stream
    reader inner{data, stored};
    if (type == DAT_FILE)
        return objects_intact(inner, depth + 1);
    if (type == DAT_BITMAP)
        return bitmap_intact(inner);
    if (type == DAT_FONT)
        return font_intact(inner);
    return true;
}

bool objects_intact(reader &r, int depth)
{
    uint32_t count;
    if (depth > max_depth || !r.u32(&count) || count > r.left / 12)
        return false;
    for (uint32_t i = 0; i < count; i++)
        if (!object_intact(r, depth))
            return false;
    return true;
}

}  // namespace

bool zk_datafile_intact(const char *path, const char *password)
{
    packfile_password(password);
    PACKFILE *f = pack_fopen(path, F_READ_PACKED);
    if (!f) {
        packfile_password(nullptr);
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[16384];
    long got;
    while ((got = pack_fread(chunk, sizeof chunk, f)) > 0 && bytes.size() <= max_bytes)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool clean = !pack_ferror(f);
    pack_fclose(f);
    packfile_password(nullptr);
    if (!clean || bytes.size() > max_bytes)
        return false;
    reader r{bytes.data(), bytes.size()};
    uint32_t magic;
    return r.u32(&magic) && magic == static_cast<uint32_t>(DAT_MAGIC) && objects_intact(r, 0);
}
