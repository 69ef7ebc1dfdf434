// Loading the resource file at start-up: the font, the pictures and the
// textures made from them. A packfile-encrypted datafile; the password is
// set just around the load so that every other file read sees none.
#include "world/resources.h"

#include <allegro.h>
#include <alleggl.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/paths.h"
#include "video/view.h"
#include "game/datafile_check.h"
#include "game/game.h"
#include "frontend/name_letters.h"
#include "world/glyph_atlas.h"
#include "world/glyph_font.h"
#include "lang/lang.h"
#include "game/level.h"
#include "world/particles.h"
#include "game/score.h"
#include "world/texgen.h"
#include "world/texturepool.h"

zk_resources_record zk_resources;

namespace {

// A resource file is usable when it holds a font and the three pictures.
bool system_data_usable(const DATAFILE *dat)
{
    if (zk_datafile_objects(dat) < 4 || dat[0].type != DAT_FONT)
        return false;
    for (int i = 1; i <= 3; i++)
        if (dat[i].type != DAT_BITMAP || !dat[i].dat)
            return false;
    return dat[0].dat != nullptr;
}

const zk_font_outlines &font_outlines()
{
    static const zk_font_outlines outlines{KESTRIX_FONT_FILE, KESTRIX_FONT_PIXELS};
    return outlines;
}

// The drawing area's scale the atlas was made for.
float glyphs_scale;

// Where the atlas of the text font begins its second texture: at the other
// languages' letters (the lowest of zk_extra_letters comes first), so that
// the font's own characters make the texture they make alone.
int glyphs_beyond() { return zk_resources.text_font ? zk_extra_letters[0].first : ZK_GLYPH_ONE_TEXTURE; }

}  // namespace

bool zk_text_font_draws(int code)
{
    FONT *font = zk_text_font();
    const int ranges = font ? get_font_ranges(font) : 0;
    for (int r = 0; r < ranges; r++)
        if (code >= get_font_range_begin(font, r) && code <= get_font_range_end(font, r))
            return true;
    return false;
}

DATAFILE *zk_load_system_data()
{
    DATAFILE *dat = zk_datafile_load(mwk_path(MWK_FILE_SYSTEM).c_str(), KESTRIX_SYSTEM_PASSWORD,
                                     ZK_DATAFILE_RESOURCES);
    if (dat && !system_data_usable(dat)) {
        unload_datafile(dat);
        dat = nullptr;
    }
    return dat;
}

int zk_init()
{
    zk_game.level = nullptr;
    std::fill(std::begin(zk_texturepool), std::end(zk_texturepool), 0u);
    std::fill(std::begin(zk_symbol_textures), std::end(zk_symbol_textures), 0u);
    std::fill(std::begin(zk_resources.fonts), std::end(zk_resources.fonts), nullptr);
    zk_resources.glyphs = nullptr;
    zk_particles_clear();
    zk_game_reset();
    zk_resources.system_data = nullptr;
    zk_resources.text_font = nullptr;

    zk_resources.system_data = zk_load_system_data();
    if (!zk_resources.system_data) {
        mwk_log(MWK_LOG_ERROR, MWK_NODEBUG, "Unable to load system.dat");
        return 0;
    }
    // The letters of the other languages come from the outlines the font was
    // made from; without them the screens speak English.
    std::string why;
    zk_resources.text_font = zk_font_with_extra_letters(static_cast<FONT *>(zk_resources.system_data[0].dat),
                                                        font_outlines(), &why);
    if (!zk_resources.text_font)
        lang_force_english(("Unable to draw the letters of the other languages: " + why).c_str());
    FONT *font = zk_text_font();
    zk_name_letters.drawn = zk_text_font_draws;
    zk_resources.fonts[0] = allegro_gl_convert_allegro_font(font, AGL_FONT_TYPE_TEXTURED, 1.0);
    // The glyphs drawn for the window's size from the outlines the font was
    // made from, where they can be read.
    zk_resources.glyphs = zk_glyph_atlas_build_for(font, font_outlines(), mwk_view.scale, glyphs_beyond());
    glyphs_scale = mwk_view.scale;
    zk_texgen_build();
    packfile_password(nullptr);
    return 1;
}

FONT *zk_text_font()
{
    if (zk_resources.text_font)
        return zk_resources.text_font;
    return zk_resources.system_data ? static_cast<FONT *>(zk_resources.system_data[0].dat) : nullptr;
}

void zk_exit()
{
    zk_name_letters.drawn = nullptr;
    if (zk_resources.text_font)
        destroy_font(zk_resources.text_font);
    zk_resources.text_font = nullptr;
    if (zk_resources.system_data)
        unload_datafile(zk_resources.system_data);
    zk_resources.system_data = nullptr;
    zk_game_reset();
    zk_particles_clear();
    zk_glyph_atlas_destroy(zk_resources.glyphs);
    zk_resources.glyphs = nullptr;
    for (auto &font : zk_resources.fonts) {
        if (font)
            allegro_gl_destroy_font(font);
        font = nullptr;
    }
    glDeleteTextures(ZK_TEX_COUNT, zk_texturepool);
    glDeleteTextures(ZK_BLOCK_KINDS, zk_symbol_textures);
    if (zk_game.level)
        destroy_zk_level(zk_game.level);
    zk_game.level = nullptr;
}


void zk_glyphs_follow_view()
{
    if (!zk_resources.system_data || mwk_view.scale == glyphs_scale)
        return;
    FONT *font = zk_text_font();
    zk_glyph_atlas *fresh = zk_glyph_atlas_build_for(font, font_outlines(), mwk_view.scale, glyphs_beyond());
    if (!fresh)
        return;
    zk_glyph_atlas_destroy(zk_resources.glyphs);
    zk_resources.glyphs = fresh;
    glyphs_scale = mwk_view.scale;
}
