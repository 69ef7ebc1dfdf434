// The check reads a datafile as Allegro's loader will: the file through the
// packfile layer with the password (decrypted, and unpacked when the whole
// file is packed), then object by object. Allegro steps over a stored object
// by its unpacked size and over a packed one by what its unpacking consumed,
// so the check accepts a stored object only when both sizes agree, and a
// packed one only when it unpacks (through Allegro's own LZSS reader) to
// exactly its unpacked size using exactly its stored bytes. Then both walks
// meet every object at the same place. Object types are taken from Allegro's
// loader table: a type with a loader is accepted only where the file may hold
// it, and its contents are checked against what that loader will read.
#include "game/datafile_check.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Largest unpacked datafile the game will consider (its own are far smaller).
constexpr size_t max_bytes = 64u << 20;

// Allegro's LZSS: a 4096-byte ring whose writing starts at 4096 - 18; every
// copy token yields at most 18 bytes.
constexpr int lzss_ring = 4096;
constexpr int lzss_lookahead = 18;
constexpr int lzss_start = lzss_ring - lzss_lookahead;

// Unicode ends at U+10FFFF; no font range reaches beyond.
constexpr uint32_t last_char = 0x10FFFF;
// Glyph sides, in pixels. AllegroGL packs the glyphs into textures, and one
// that no texture can hold crashes the OpenGL driver (Mesa does so from
// 17000 pixels, past its largest texture); Allegro itself keeps a
// monochrome glyph's sides in signed 16-bit fields. 512 pixels and
// AllegroGL's padding fit the 1024-pixel texture that every OpenGL 3 driver
// holds, twenty times the game's own glyphs.
constexpr uint32_t max_glyph_side = 512;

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

// ---- LZSS through Allegro's own reader, from memory ----

struct memory_source {
    const uint8_t *p;
    size_t left;
};

int source_getc(void *u)
{
    auto *s = static_cast<memory_source *>(u);
    if (s->left == 0)
        return EOF;
    s->left--;
    return *s->p++;
}

long source_fread(void *out, long n, void *u)
{
    auto *s = static_cast<memory_source *>(u);
    const size_t got = n > 0 ? std::min(static_cast<size_t>(n), s->left) : 0;
    std::memcpy(out, s->p, got);
    s->p += got;
    s->left -= got;
    return static_cast<long>(got);
}

int source_fclose(void *) { return 0; }
int source_ungetc(int, void *) { return EOF; }
int source_putc(int, void *) { return EOF; }
long source_fwrite(const void *, long, void *) { return 0; }
int source_fseek(void *, int) { return -1; }
int source_feof(void *u) { return static_cast<memory_source *>(u)->left == 0; }
int source_ferror(void *) { return 0; }

const PACKFILE_VTABLE memory_vtable = {source_fclose, source_getc,   source_ungetc,
                                       source_fread,  source_putc,   source_fwrite,
                                       source_fseek,  source_feof,   source_ferror};

// Allegro's LZSS reader leaves ring bytes 4078..4095 unset until the first
// 18 bytes of output have filled them (the rest of the ring starts at zero).
// A stream that copies from them earlier unpacks to different bytes each
// time it is read, so the check's reading would not be the loader's. Well
// made streams never do; true when this one does not either.
bool lzss_start_defined(const uint8_t *p, size_t n)
{
    reader r{p, n};
    int written = 0;
    while (written < lzss_lookahead) {
        uint32_t flags;
        if (!r.u8(&flags))
            return true;  // the stream ends: its length is judged elsewhere
        for (int bit = 0; bit < 8 && written < lzss_lookahead; bit++) {
            if (flags & (1u << bit)) {
                if (!r.take(1))
                    return true;
                written++;
                continue;
            }
            uint32_t b1, b2;
            if (!r.u8(&b1) || !r.u8(&b2))
                return true;
            const int index = static_cast<int>(b1 | (b2 & 0xF0) << 4);
            const int length = static_cast<int>(b2 & 0x0F) + 3;
            for (int k = 0; k < length && written < lzss_lookahead; k++, written++) {
                const int at = (index + k) & (lzss_ring - 1);
                if (at >= lzss_start && at - lzss_start >= written)
                    return false;
            }
        }
    }
    return true;
}

struct unpack_state_deleter {
    void operator()(LZSS_UNPACK_DATA *d) const { free_lzss_unpack_data(d); }
};
struct packfile_closer {
    void operator()(PACKFILE *f) const { pack_fclose(f); }
};

// Unpacks `packed` as Allegro unpacks a packed object: true when it gives
// exactly `size` bytes (into `out`) and uses every packed byte for them.
bool unpack_exactly(const uint8_t *packed, size_t stored, size_t size, std::vector<uint8_t> *out)
{
    // A copy token of 2 bytes gives at most 18, and a flag byte leads 8
    // tokens: no stream unpacks to more than 9 times its length.
    if (size == 0 || size > 9 * stored || !lzss_start_defined(packed, stored))
        return false;
    memory_source source{packed, stored};
    std::unique_ptr<PACKFILE, packfile_closer> f(pack_fopen_vtable(&memory_vtable, &source));
    std::unique_ptr<LZSS_UNPACK_DATA, unpack_state_deleter> state(create_lzss_unpack_data());
    if (!f || !state)
        return false;
    out->resize(size);
    const int got = lzss_read(f.get(), state.get(), static_cast<int>(size), out->data());
    return got >= 0 && static_cast<size_t>(got) == size && source.left == 0;
}

// ---- object contents, as Allegro's font and bitmap loaders read them ----

bool bitmap_intact(reader r)
{
    uint32_t bits, w, h;
    if (!r.u16(&bits) || !r.u16(&w) || !r.u16(&h))
        return false;
    size_t bytes_per_pixel;
    switch (static_cast<int16_t>(bits)) {
    case 8: bytes_per_pixel = 1; break;
    case 15: case 16: bytes_per_pixel = 2; break;
    case 24: case 32: bytes_per_pixel = 3; break;
    case -32: bytes_per_pixel = 4; break;
    default: return false;
    }
    return r.take(static_cast<size_t>(w) * h * bytes_per_pixel);
}

// The font format with character ranges; every range of one kind, since
// Allegro misreads a font that mixes monochrome and colour ranges.
bool font_intact(reader r)
{
    uint32_t format, ranges, first_kind = 0;
    if (!r.u16(&format) || format != 0 || !r.u16(&ranges) || ranges == 0)
        return false;
    for (uint32_t i = 0; i < ranges; i++) {
        uint32_t mono, begin, end;
        if (!r.u8(&mono) || mono > 1 || (i > 0 && mono != first_kind) || !r.u32(&begin) ||
            !r.u32(&end) || end < begin || end > last_char)
            return false;
        first_kind = mono;
        for (uint32_t c = begin; c <= end; c++) {
            uint32_t w, h;
            if (!r.u16(&w) || !r.u16(&h) || w > max_glyph_side || h > max_glyph_side)
                return false;
            // Allegro draws a monochrome glyph row by row, taking each row
            // to be at least one pixel wide: rows of no width make it read
            // far past the glyph.
            if (mono && w == 0 && h > 0)
                return false;
            const size_t row = mono ? (w + 7) / 8 : w;
            if (!r.take(row * h))
                return false;
        }
    }
    return true;
}

// ---- the datafile ----

// Whether Allegro hands objects of `type` to a loader of its table. Free
// slots of the table carry the end marker and no loader.
bool allegro_loads(int32_t type)
{
    for (int i = 0; i < MAX_DATAFILE_TYPES; i++)
        if (_datafile_type[i].type == type)
            return true;
    return false;
}

bool type_allowed(int32_t type, zk_datafile_kind kind)
{
    if (type == DAT_FONT || type == DAT_BITMAP)
        return kind == ZK_DATAFILE_RESOURCES;
    // The end marker matches the free slots: Allegro would call their
    // missing loader. Nested datafiles and every other loaded type are not
    // part of the game's files.
    return type != DAT_END && !allegro_loads(type);
}

bool contents_intact(int32_t type, const uint8_t *data, size_t size)
{
    if (type == DAT_BITMAP)
        return bitmap_intact(reader{data, size});
    if (type == DAT_FONT)
        return font_intact(reader{data, size});
    return true;
}

// The datafile as Allegro's loader reads it, pulled from the packfile
// (decrypted and, when the whole file is packed, unpacked), with a budget
// on everything read or unpacked.
struct stream {
    PACKFILE *f;
    size_t total = 0;

    bool read(uint8_t *out, size_t n)
    {
        if (n > max_bytes - total)
            return false;
        total += n;
        return n == 0 || pack_fread(out, static_cast<long>(n), f) == static_cast<long>(n);
    }
    bool s32(int32_t *v)
    {
        uint8_t b[4];
        if (!read(b, sizeof b))
            return false;
        *v = static_cast<int32_t>(static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
                                  static_cast<uint32_t>(b[2]) << 8 | b[3]);
        return true;
    }
    // `n` bytes into `out`, which grows only as they arrive: a forged size
    // claims no memory that the file cannot fill.
    bool bytes(size_t n, std::vector<uint8_t> *out)
    {
        constexpr size_t piece = 64u << 10;
        out->clear();
        while (out->size() < n) {
            const size_t at = out->size();
            out->resize(at + std::min(piece, n - at));
            if (!read(out->data() + at, out->size() - at))
                return false;
        }
        return true;
    }
};

struct buffers {
    std::vector<uint8_t> stored, unpacked;
};

bool object_intact(stream &s, zk_datafile_kind kind, buffers *b)
{
    int32_t word;
    for (;;) {  // properties, then the object itself
        if (!s.s32(&word))
            return false;
        if (word != DAT_PROPERTY)
            break;
        int32_t property, size;
        if (!s.s32(&property) || !s.s32(&size) || size < 0 ||
            !s.bytes(static_cast<size_t>(size), &b->stored))
            return false;
    }
    const int32_t type = word;
    int32_t stored, unpacked;
    if (!type_allowed(type, kind) || !s.s32(&stored) || !s.s32(&unpacked) || stored < 0 ||
        !s.bytes(static_cast<size_t>(stored), &b->stored))
        return false;
    if (unpacked >= 0)  // stored as it is
        return unpacked == stored && contents_intact(type, b->stored.data(), b->stored.size());
    if (unpacked == INT32_MIN)
        return false;
    const size_t size = static_cast<size_t>(-unpacked);
    if (size > max_bytes - s.total)
        return false;
    s.total += size;
    return unpack_exactly(b->stored.data(), b->stored.size(), size, &b->unpacked) &&
           contents_intact(type, b->unpacked.data(), b->unpacked.size());
}

bool datafile_intact(stream &s, zk_datafile_kind kind)
{
    int32_t magic, count;
    if (!s.s32(&magic) || magic != DAT_MAGIC || !s.s32(&count) || count < 0)
        return false;
    buffers b;
    for (int32_t i = 0; i < count; i++)
        if (!object_intact(s, kind, &b))
            return false;
    return true;
}

// The packfile magic `magic` as a file written with `password` (none when
// NULL) holds it, read back through the packfile layer with that password:
// Allegro mixes the password into the magic, character by character, each
// sign-extended as Allegro's own characters are.
uint64_t packfile_magic(uint32_t magic, const char *password)
{
    if (!password || !*password)
        return magic;
    const size_t n = std::strlen(password);
    const auto character = [password](size_t i) {
        return static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(password[i])));
    };
    uint64_t mask = 0;
    for (size_t i = 0; i < n; i++)
        mask ^= character(i) << (i % 4 * 8);
    for (size_t i = 0; i < 4; i++)
        mask ^= character(i % n) << (24 - i * 8);
    return magic ^ mask ^ 42;
}

// The file as stored, decrypted but not unpacked: its packfile magic, then
// the stream. Only the stored and the packed magic of the password are
// taken. Allegro's packed reader also takes the magic of its older
// encryption (the same without the 42 mixed in), and for a stored file of
// that magic it keeps a copy of the password that it never frees; the
// game's files never have it. When the whole file is packed, its LZSS
// stream must start on defined ring bytes too.
bool file_start_defined(const char *path, const char *password)
{
    PACKFILE *f = pack_fopen(path, F_READ);
    if (!f)
        return false;
    uint8_t head[4 + 3 * lzss_lookahead];
    const long got = pack_fread(head, sizeof head, f);
    pack_fclose(f);
    if (got < 8)
        return false;
    reader r{head, static_cast<size_t>(got)};
    uint32_t magic;
    r.u32(&magic);
    if (magic == packfile_magic(F_NOPACK_MAGIC, password))
        return true;
    return magic == packfile_magic(F_PACK_MAGIC, password) && lzss_start_defined(r.p, r.left);
}

}  // namespace

bool zk_datafile_intact(const char *path, const char *password, zk_datafile_kind kind)
{
    // Allegro opens "file#object" as an object inside another datafile.
    if (!path || std::strchr(path, '#'))
        return false;
    packfile_password(password);
    bool intact = file_start_defined(path, password);
    if (intact) {
        PACKFILE *f = pack_fopen(path, F_READ_PACKED);
        stream s{f};
        intact = f && datafile_intact(s, kind);
        if (f)
            pack_fclose(f);
    }
    packfile_password(nullptr);
    return intact;
}

DATAFILE *zk_datafile_load(const char *path, const char *password, zk_datafile_kind kind)
{
    if (!zk_datafile_intact(path, password, kind))
        return nullptr;
    packfile_password(password);
    DATAFILE *dat = load_datafile(path);
    packfile_password(nullptr);
    return dat;
}

size_t zk_datafile_objects(const DATAFILE *dat)
{
    size_t n = 0;
    while (dat[n].type != DAT_END)
        n++;
    return n;
}
