// kestrix-fuzz-seed: seeds of the fuzz targets from the game's own files.
//
//   kestrix-fuzz-seed packfile system|level|none FILE OUTDIR
//       FILE in the three input forms of a packed file (fuzz_packfile_mode):
//       its contents as read through the packfile layer with that password,
//       to be written stored and packed, and the file's own bytes.
//   kestrix-fuzz-seed hiscore OUTDIR     the default table as the game saves it
//   kestrix-fuzz-seed settings OUTDIR    the default settings as the game saves them
//   kestrix-fuzz-seed small-system FILE OUTDIR
//       the font of the system data file FILE with three small pictures, in
//       the stored and packed input forms (the real pictures make inputs too
//       large to fuzz quickly)
//   kestrix-fuzz-seed pictures OUTDIR    block pictures (TGA) of every kind
//       Allegro reads: true colour, high colour, palette, grey, compressed
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/paths.h"
#include "engine/settings.h"
#include "hiscore/hiscore.h"
#include "support.h"

namespace {

using bytes = std::vector<uint8_t>;

int usage()
{
    std::fprintf(stderr,
                 "usage: kestrix-fuzz-seed packfile system|level|none FILE OUTDIR\n"
                 "       kestrix-fuzz-seed hiscore|settings|pictures OUTDIR\n"
                 "       kestrix-fuzz-seed small-system FILE OUTDIR\n");
    return 2;
}

bool read_raw(const std::string &path, bytes *out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    out->assign(text.begin(), text.end());
    return true;
}

bool read_through_packfile(const std::string &path, const char *password, bytes *out)
{
    packfile_password(password);
    PACKFILE *f = pack_fopen(path.c_str(), F_READ_PACKED);
    if (f) {
        uint8_t buffer[4096];
        long got;
        while ((got = pack_fread(buffer, sizeof buffer, f)) > 0)
            out->insert(out->end(), buffer, buffer + got);
        pack_fclose(f);
    }
    packfile_password(nullptr);
    return f != nullptr;
}

bool write_seed(const std::string &path, uint8_t mode, const bytes &body)
{
    std::ofstream out(path, std::ios::binary);
    out.put(static_cast<char>(mode));
    out.write(reinterpret_cast<const char *>(body.data()), static_cast<std::streamsize>(body.size()));
    return static_cast<bool>(out);
}

std::string base_name(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool packfile_seeds(const std::string &file, const char *password, const std::string &outdir)
{
    bytes raw, contents;
    if (!read_raw(file, &raw) || !read_through_packfile(file, password, &contents)) {
        std::fprintf(stderr, "kestrix-fuzz-seed: %s cannot be read\n", file.c_str());
        return false;
    }
    const std::string stem = outdir + "/" + base_name(file);
    return write_seed(stem + ".stored", FUZZ_PACKFILE_STORED, contents) &&
           write_seed(stem + ".packed", FUZZ_PACKFILE_PACKED, contents) &&
           write_seed(stem + ".raw", FUZZ_PACKFILE_RAW, raw);
}

bool copy_file(const std::string &from, const std::string &to)
{
    bytes b;
    if (!read_raw(from, &b))
        return false;
    std::ofstream out(to, std::ios::binary);
    out.write(reinterpret_cast<const char *>(b.data()), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(out);
}

void put32(bytes &out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t get32(const bytes &in, size_t at)
{
    return static_cast<uint32_t>(in[at]) << 24 | static_cast<uint32_t>(in[at + 1]) << 16 |
           static_cast<uint32_t>(in[at + 2]) << 8 | in[at + 3];
}

// A stored 24-bit picture object of side `side`, in a gradient.
void put_small_picture(bytes &out, int side)
{
    put32(out, DAT_BITMAP);
    const uint32_t size = 6 + 3u * side * side;
    put32(out, size);
    put32(out, size);
    for (int v : {24, side, side}) {
        out.push_back(static_cast<uint8_t>(v >> 8));
        out.push_back(static_cast<uint8_t>(v));
    }
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++)
            for (int c : {x * 255 / side, y * 255 / side, 128})
                out.push_back(static_cast<uint8_t>(c));
}

// The datafile's magic, its first object (the font, stored or packed as the
// file has it, without properties) and three 8 x 8 pictures.
bool small_system_seeds(const std::string &file, const std::string &outdir)
{
    bytes contents;
    if (!read_through_packfile(file, KESTRIX_SYSTEM_PASSWORD, &contents) || contents.size() < 20 ||
        get32(contents, 0) != static_cast<uint32_t>(DAT_MAGIC) || get32(contents, 8) != DAT_FONT) {
        std::fprintf(stderr, "kestrix-fuzz-seed: %s holds no font first\n", file.c_str());
        return false;
    }
    const size_t font_end = 20 + get32(contents, 12);
    if (font_end > contents.size())
        return false;
    bytes seed;
    put32(seed, DAT_MAGIC);
    put32(seed, 4);
    seed.insert(seed.end(), contents.begin() + 8, contents.begin() + static_cast<long>(font_end));
    for (int i = 0; i < 3; i++)
        put_small_picture(seed, 8);
    const std::string stem = outdir + "/system-small";
    return write_seed(stem + ".stored", FUZZ_PACKFILE_STORED, seed) &&
           write_seed(stem + ".packed", FUZZ_PACKFILE_PACKED, seed);
}

// A picture with a pattern that keeps run-length coding busy.
BITMAP *pattern(int depth, int side)
{
    BITMAP *bmp = create_bitmap_ex(depth, side, side);
    if (!bmp)
        return nullptr;
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++)
            putpixel(bmp, x, y,
                     depth == 8 ? (x / 4 + y) % 256 : makecol_depth(depth, x * 8 % 256, y * 8 % 256, (x / 8) * 64 % 256));
    return bmp;
}

// Header of a TGA file: no identification, no colour map unless `map`.
bytes tga_header(int type, int side, int bits, bool map = false)
{
    bytes h = {0, static_cast<uint8_t>(map), static_cast<uint8_t>(type), 0, 0,
               static_cast<uint8_t>(map ? 1 : 0), 0, static_cast<uint8_t>(map ? 24 : 0),
               0, 0, 0, 0,
               static_cast<uint8_t>(side), static_cast<uint8_t>(side >> 8),
               static_cast<uint8_t>(side), static_cast<uint8_t>(side >> 8),
               static_cast<uint8_t>(bits), 0x20};
    return h;
}

bool write_bytes(const std::string &path, const bytes &b)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(b.data()), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(out);
}

bool picture_seeds(const std::string &outdir)
{
    PALETTE pal;
    generate_332_palette(pal);
    bool ok = true;
    for (const int depth : {32, 24, 16, 15, 8}) {
        BITMAP *bmp = pattern(depth, 32);
        const std::string path = outdir + "/block-" + std::to_string(depth) + ".tga";
        ok = ok && bmp && save_tga(path.c_str(), bmp, pal) == 0;
        if (bmp)
            destroy_bitmap(bmp);
    }
    // Grey, and true colour compressed: runs and raw packets.
    bytes grey = tga_header(3, 32, 8);
    for (int i = 0; i < 32 * 32; i++)
        grey.push_back(static_cast<uint8_t>(i % 64 * 4));
    bytes rle = tga_header(10, 32, 24);
    for (int row = 0; row < 32; row++) {
        rle.insert(rle.end(), {0x8F, 0x10, 0x80, static_cast<uint8_t>(row * 8)});  // 16 of one colour
        rle.push_back(0x0F);                                                      // 16 raw pixels
        for (int x = 0; x < 16; x++)
            rle.insert(rle.end(), {static_cast<uint8_t>(x * 16), 0x40, static_cast<uint8_t>(row * 8)});
    }
    // A small one, of a side the game refuses.
    bytes small = tga_header(2, 8, 24);
    small.resize(small.size() + 8 * 8 * 3, 0x7F);
    return ok && write_bytes(outdir + "/block-grey.tga", grey) &&
           write_bytes(outdir + "/block-rle.tga", rle) && write_bytes(outdir + "/block-8px.tga", small);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return usage();
    fuzz_start();
    const std::string command = argv[1];
    bool ok = false;
    if (command == "packfile" && argc == 5) {
        const std::string which = argv[2];
        const char *password = which == "system"  ? KESTRIX_SYSTEM_PASSWORD
                               : which == "level" ? KESTRIX_LEVEL_PASSWORD
                               : which == "none"  ? nullptr
                                                  : "";
        if (password && !*password)
            return usage();
        ok = packfile_seeds(argv[3], password, argv[4]);
    } else if (command == "hiscore" && argc == 3) {
        hiscore_set_defaults();
        hiscore_read();  // none there yet: the defaults stay, and may be saved
        ok = hiscore_save() && packfile_seeds(mwk_path(MWK_FILE_HISCORE), nullptr, argv[2]);
    } else if (command == "small-system" && argc == 4) {
        ok = small_system_seeds(argv[2], argv[3]);
    } else if (command == "pictures" && argc == 3) {
        ok = picture_seeds(argv[2]);
    } else if (command == "settings" && argc == 3) {
        mwk_settings s;
        mwk_settings_defaults(&s);
        mwk_settings_save(&s);
        ok = copy_file(mwk_path(MWK_FILE_SETTINGS), std::string(argv[2]) + "/default.cfg");
    } else {
        return usage();
    }
    return ok ? 0 : 1;
}
