// Forged Allegro datafiles for the tests of the datafile check: the datafile
// written with the data builders' writer (tools/data/datafile_writer.h),
// header words given explicitly where a test lies in them, objects packed
// one by one with Allegro's own LZSS packer, and the file written through
// the packfile layer with a password, whole or packed. Also copies of real
// files rebuilt by Allegro's dat tool.
#pragma once

#include <allegro.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "datafile_writer.h"

namespace forge {

using bytes = std::vector<uint8_t>;

inline void put16(bytes &out, uint32_t v) { kdat_put16(out, static_cast<int>(v & 0xFFFF)); }
inline void put32(bytes &out, uint32_t v) { kdat_put32(out, static_cast<int32_t>(v)); }

inline void append(bytes &out, const bytes &more) { out.insert(out.end(), more.begin(), more.end()); }

inline bytes join(std::initializer_list<bytes> parts)
{
    bytes out;
    for (const bytes &p : parts)
        append(out, p);
    return out;
}

// ---- Allegro's LZSS packer into memory ----

inline int sink_putc(int c, void *u)
{
    static_cast<bytes *>(u)->push_back(static_cast<uint8_t>(c));
    return c;
}
inline long sink_fwrite(const void *p, long n, void *u)
{
    const auto *b = static_cast<const uint8_t *>(p);
    static_cast<bytes *>(u)->insert(static_cast<bytes *>(u)->end(), b, b + n);
    return n;
}
inline int sink_fclose(void *) { return 0; }
inline int sink_getc(void *) { return EOF; }
inline int sink_ungetc(int, void *) { return EOF; }
inline long sink_fread(void *, long, void *) { return 0; }
inline int sink_fseek(void *, int) { return -1; }
inline int sink_feof(void *) { return 1; }
inline int sink_ferror(void *) { return 0; }

// `plain` packed as a packed object (or a packed file after its magic) holds it.
inline bytes lzss_pack(bytes plain)
{
    static const PACKFILE_VTABLE sink = {sink_fclose, sink_getc,   sink_ungetc,
                                         sink_fread,  sink_putc,   sink_fwrite,
                                         sink_fseek,  sink_feof,   sink_ferror};
    bytes out;
    PACKFILE *f = pack_fopen_vtable(&sink, &out);
    LZSS_PACK_DATA *state = create_lzss_pack_data();
    lzss_write(f, state, static_cast<int>(plain.size()), plain.data(), 1);
    free_lzss_pack_data(state);
    pack_fclose(f);
    return out;
}

// ---- objects ----

// An object with its header words as given.
inline bytes object(int32_t type, int32_t stored, int32_t unpacked, const bytes &data)
{
    bytes out;
    kdat_put_object(out, type, stored, unpacked, data);
    return out;
}

// Stored as it is, both sizes the same (as the game's own tools write).
inline bytes stored(int32_t type, const bytes &contents)
{
    const auto size = static_cast<int32_t>(contents.size());
    return object(type, size, size, contents);
}

// Packed on its own, as `dat -c1` writes it.
inline bytes packed(int32_t type, const bytes &contents)
{
    const bytes data = lzss_pack(contents);
    return object(type, static_cast<int32_t>(data.size()), -static_cast<int32_t>(contents.size()),
                  data);
}

inline bytes property(int32_t type, int32_t size, const std::string &text)
{
    bytes out;
    put32(out, static_cast<uint32_t>(DAT_PROPERTY));
    put32(out, static_cast<uint32_t>(type));
    put32(out, static_cast<uint32_t>(size));
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// The datafile: magic, object count, then the objects as given.
inline bytes datafile(int32_t count, const std::vector<bytes> &objects)
{
    bytes out;
    kdat_put_header(out, count);
    for (const bytes &o : objects)
        append(out, o);
    return out;
}

inline bytes datafile(const std::vector<bytes> &objects)
{
    return datafile(static_cast<int32_t>(objects.size()), objects);
}

// ---- contents ----

// A font range of glyphs w x h ("mono" 1: one bit a pixel, else a byte).
inline bytes font_range(uint32_t mono, uint32_t begin, uint32_t end, uint32_t w, uint32_t h)
{
    bytes out;
    out.push_back(static_cast<uint8_t>(mono));
    put32(out, begin);
    put32(out, end);
    for (uint32_t c = begin; c <= end; c++) {
        put16(out, w);
        put16(out, h);
        out.resize(out.size() + (mono == 1 ? (w + 7) / 8 : w) * h, 0x5A);
    }
    return out;
}

inline bytes font(const std::vector<bytes> &ranges)
{
    bytes out;
    put16(out, 0);
    put16(out, static_cast<uint32_t>(ranges.size()));
    for (const bytes &r : ranges)
        append(out, r);
    return out;
}

inline bytes font() { return font({font_range(1, 32, 126, 8, 12)}); }

// A bitmap header and `pixel_bytes` bytes of pixels.
inline bytes bitmap(int bits, uint32_t w, uint32_t h, size_t pixel_bytes)
{
    bytes out;
    put16(out, static_cast<uint32_t>(bits) & 0xFFFF);
    put16(out, w);
    put16(out, h);
    out.resize(out.size() + pixel_bytes, 0x40);
    return out;
}

inline bytes bitmap(uint32_t w, uint32_t h) { return bitmap(24, w, h, size_t{w} * h * 3); }

// A level object of side n.
inline bytes level(uint8_t n)
{
    bytes out{n, 5, 7};
    for (int i = 0; i < n * n * n; i++)
        out.push_back(static_cast<uint8_t>(1 + i % 8));
    return out;
}

// ---- files ----

// Writes `body` to `path` with `password`: unpacked after "slh." or, with
// `pack_whole`, packed after "slh!".
inline bool write(const std::string &path, const char *password, const bytes &body,
                  bool pack_whole = false)
{
    return kdat_write_stream(path, password, body, pack_whole);
}

// The file at `path` read with `password` through the packfile layer: as
// stored (`packed_mode` false: decrypted, its magic word then its stream) or
// as Allegro's loader reads it (decrypted and unpacked).
inline bytes read(const std::string &path, const char *password, bool packed_mode)
{
    packfile_password(password);
    bytes out;
    if (PACKFILE *f = pack_fopen(path.c_str(), packed_mode ? F_READ_PACKED : F_READ)) {
        for (int c; (c = pack_getc(f)) != EOF;)
            out.push_back(static_cast<uint8_t>(c));
        pack_fclose(f);
    }
    packfile_password(nullptr);
    return out;
}

inline uint32_t get32(const bytes &b, size_t at)
{
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// Where the objects of a well-formed, unpacked datafile stream lie.
struct object_place {
    int32_t type;
    size_t header;  // offset of its first property, or of its type word
    size_t data;    // offset of its contents
    size_t size;    // stored size
};

inline std::vector<object_place> objects_of(const bytes &stream)
{
    std::vector<object_place> out;
    size_t at = 8;
    for (uint32_t i = 0, count = get32(stream, 4); i < count; i++) {
        object_place o{};
        o.header = at;
        while (get32(stream, at) == static_cast<uint32_t>(DAT_PROPERTY))
            at += 12 + get32(stream, at + 8);
        o.type = static_cast<int32_t>(get32(stream, at));
        o.size = get32(stream, at + 4);
        o.data = at + 12;
        at = o.data + o.size;
        out.push_back(o);
    }
    return out;
}

// Replaces what follows the magic word of the file at `path` (written with
// `password`) by `stream`, encrypted as the packfile layer encrypts it.
inline bool replace_stream(const std::string &path, const char *password, const bytes &stream)
{
    packfile_password(password);
    bytes head(4);
    PACKFILE *in = pack_fopen(path.c_str(), F_READ);
    bool ok = in && pack_fread(head.data(), 4, in) == 4;
    if (in)
        pack_fclose(in);
    PACKFILE *out = ok ? pack_fopen(path.c_str(), F_WRITE) : nullptr;
    ok = out != nullptr;
    if (ok) {
        append(head, stream);
        ok = pack_fwrite(head.data(), static_cast<long>(head.size()), out) ==
             static_cast<long>(head.size());
        ok = pack_fclose(out) == 0 && ok;
    }
    packfile_password(nullptr);
    return ok;
}

// Rebuilds the datafile `path` in place with Allegro's dat tool and the given
// packing ("-c0" stored, "-c1" each object packed, "-c2" the whole file
// packed). dat keeps the order, names the objects and adds its own info object.
inline bool rebuild_with_dat(const std::string &path, const char *password, const char *packing)
{
    const std::string command = std::string("'") + KESTRIX_DAT_TOOL + "' '" + path + "' -007 '" +
                                password + "' " + packing + " > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace forge
