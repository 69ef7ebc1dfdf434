// Building the texture pool: recipes, optional block images and the three
// pictures of system.dat.
#include "world/resources.h"
#include "world/texgen.h"

#include <allegro.h>
#include <alleggl.h>

#include <string>

#include "engine/paths.h"
#include "engine/system.h"
#include "world/block_symbols.h"
#include "world/texturepool.h"

namespace {

// Largest side a scratch bitmap may have; anything bigger is treated as a
// bitmap that cannot be made (and keeps int arithmetic far from overflow).
constexpr uint32_t max_side = 4096;

bool usable_side(int side)
{
    return side == 32 || side == 64 || side == 128 || side == 256;
}

// Colour map entries Allegro's TGA loader has room for: it reads the map
// into an array of 256 on its stack, as many entries as the header gives.
constexpr int max_colour_map = 256;

// Whether the TGA header at `path` is one Allegro's loader can take safely,
// read first as the loader reads it: 18 bytes, the fields least significant
// byte first. The loader makes a bitmap of the header's size and fills it
// whatever the file holds, so a header of a few bytes could have it take
// gigabytes: only sides the game uses pass. A colour map longer than the
// loader's array would be written past it, over the loader's stack.
bool header_usable(const char *path)
{
    PACKFILE *f = pack_fopen(path, F_READ);
    if (!f)
        return false;
    unsigned char header[18];
    const bool whole = pack_fread(header, sizeof header, f) == sizeof header;
    pack_fclose(f);
    if (!whole)
        return false;
    const auto word = [&header](int at) { return header[at] | header[at + 1] << 8; };
    return word(5) <= max_colour_map && usable_side(word(12)) && usable_side(word(14));
}

GLuint upload(BITMAP *bmp)
{
    return bmp ? allegro_gl_make_masked_texture(bmp) : 0;
}

}  // namespace

BITMAP *zk_texgen_block_image(uint8_t recipe)
{
    if (recipe > 7)
        return nullptr;
    // The player's own picture first; one that is missing or of an unusable
    // size gives way to the next.
    for (const std::string &path : mwk_path_block_pictures(recipe + 1)) {
        if (!header_usable(path.c_str()))
            continue;
        BITMAP *image = load_tga(path.c_str(), nullptr);
        if (image && usable_side(image->w) && usable_side(image->h))
            return image;
        if (image)
            destroy_bitmap(image);
    }
    return nullptr;
}

BITMAP *zk_texgen_bitmap(uint32_t size, uint8_t recipe)
{
    if (size == 0 || size > max_side)
        return nullptr;
    if (BITMAP *image = zk_texgen_block_image(recipe))
        return image;
    const int n = static_cast<int>(size);
    BITMAP *scratch = create_bitmap(n, n);
    if (scratch)
        zk_texgen_paint(scratch, recipe);
    return scratch;
}

uint32_t zk_texgen(uint32_t size, uint8_t recipe)
{
    BITMAP *bmp = zk_texgen_bitmap(size, recipe);
    const GLuint texture = upload(bmp);
    if (bmp)
        destroy_bitmap(bmp);
    return texture;
}

void zk_texgen_build()
{
    // Block images are plain files: no password may be active while reading them.
    packfile_password(nullptr);
    const int detail = mwk_system.settings ? mwk_system.settings->detail : 0;
    const uint32_t d = 32 * static_cast<uint32_t>(detail) + 32;
    // Each block kind twice from one picture: plain, then with its symbol.
    for (int s = ZK_TEX_BLOCK_FIRST; s < ZK_TEX_BLOCK_FIRST + ZK_BLOCK_KINDS; s++) {
        BITMAP *bmp = zk_texgen_bitmap(d, static_cast<uint8_t>(s));
        zk_texturepool[s] = upload(bmp);
        BITMAP *symbol = zk_symbol_picture(bmp, s - ZK_TEX_BLOCK_FIRST + 1);
        zk_symbol_textures[s - ZK_TEX_BLOCK_FIRST] = upload(symbol);
        if (symbol)
            destroy_bitmap(symbol);
        if (bmp)
            destroy_bitmap(bmp);
    }
    zk_texturepool[ZK_TEX_BLOCK_CAP] = zk_texgen(d, ZK_TEX_BLOCK_CAP);

    DATAFILE *sys = zk_resources.system_data;
    auto picture = [sys](int object) -> uint32_t {
        return sys ? upload(static_cast<BITMAP *>(sys[object].dat)) : 0;
    };
    for (int s = ZK_TEX_SPARK; s < ZK_TEX_COUNT; s++) {
        switch (s) {
        case ZK_TEX_PANEL: zk_texturepool[s] = zk_texgen(128, ZK_TEX_PANEL); break;
        case ZK_TEX_INTRO: zk_texturepool[s] = picture(1); break;
        case ZK_TEX_TITLE: zk_texturepool[s] = picture(2); break;
        case ZK_TEX_MENU_PICTURE: zk_texturepool[s] = picture(3); break;
        default: zk_texturepool[s] = zk_texgen(d, static_cast<uint8_t>(s)); break;
        }
    }
}
