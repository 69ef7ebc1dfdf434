// Loading the resource file at start-up and one level at a time from the
// level file. Both are packfile-encrypted datafiles; the password is set
// just around each load so that every other file read sees none.
#include "game/resources.h"

#include <allegro.h>
#include <alleggl.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/view.h"
#include "game/datafile_check.h"
#include "game/game.h"
#include "game/glyph_atlas.h"
#include "game/level.h"
#include "game/particles.h"
#include "game/score.h"
#include "game/texgen.h"
#include "game/texturepool.h"

namespace {


struct datafile_deleter {
    void operator()(DATAFILE *dat) const
    {
        if (dat)
            unload_datafile(dat);
    }
};

size_t object_count(const DATAFILE *dat)
{
    size_t n = 0;
    while (dat[n].type != DAT_END)
        n++;
    return n;
}

// A resource file is usable when it holds a font and the three pictures.
bool system_data_usable(const DATAFILE *dat)
{
    if (object_count(dat) < 4 || dat[0].type != DAT_FONT)
        return false;
    for (int i = 1; i <= 3; i++)
        if (dat[i].type != DAT_BITMAP || !dat[i].dat)
            return false;
    return dat[0].dat != nullptr;
}

// Both limits of a level scale with the difficulty (easy, normal, hard): its
// clock byte is its clock on normal, in idle seconds, so that each level gets
// the time its own cube asks for; its quota byte is the base quota.
const double clock_factor[3] = {1.25, 1.0, 0.8};
const double quota_factor[3] = {1.5, 2.0, 2.5};
// The clock is held in a signed byte; every difficulty gives at least a second.
const int longest_clock = 127;

struct quota_ceiling {
    int level_no;
    int most;
};
const quota_ceiling ceilings[] = {{26, 21}, {28, 12}, {31, 18}};

void fill_level(const uint8_t *data)
{
    zk_level *level = zk_game.level;
    const int n = data[0];
    const uint8_t *kinds = data + 3;
    for (int p = 0; p < n; p++) {
        zk_block *blocks = level->planes[p]->blocks;
        for (int k = 0; k < n * n; k++) {
            blocks[k] = zk_block{};
            blocks[k].tex = kinds[n * n * p + k];
        }
    }
}

}  // namespace

zk_level_limits zk_level_scale(int level_no, int difficulty, uint8_t clock_byte,
                               uint8_t base_quota)
{
    zk_level_limits limits{clock_byte, base_quota};
    if (difficulty >= 1 && difficulty <= 3) {
        const int clock = static_cast<int>(clock_byte * clock_factor[difficulty - 1]);
        limits.clock = static_cast<uint8_t>(std::clamp(clock, 1, longest_clock));
        // A base quota above 102 would not fit after the hard factor: hold
        // the result at the largest 8-bit value instead of wrapping around.
        const int scaled = static_cast<int>(base_quota * quota_factor[difficulty - 1]);
        limits.quota = static_cast<uint8_t>(std::min(scaled, 255));
    }
    for (const auto &c : ceilings)
        if (level_no == c.level_no && limits.quota > c.most)
            limits.quota = static_cast<uint8_t>(c.most);
    return limits;
}

bool zk_level_hint_valid(const char *text, size_t length)
{
    if (!text || length < 1 || length > ZK_HINT_MAX || text[0] == ' ' || text[length - 1] == ' ')
        return false;
    for (size_t i = 0; i < length; i++) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 32 || c > 126 || (c == ' ' && text[i - 1] == ' '))
            return false;
    }
    return true;
}

bool zk_level_object_valid(const uint8_t *data, size_t size)
{
    if (!data || size < 3 || data[0] == 0)
        return false;
    const size_t n = data[0];
    const size_t cells = n * n * n;
    if (size < 3 + cells)
        return false;
    if (!std::all_of(data + 3, data + 3 + cells, [](uint8_t kind) { return kind <= 8; }))
        return false;
    const size_t tail = size - 3 - cells;
    if (tail == 0)
        return true;
    const uint8_t length = data[3 + cells];
    return tail == 1u + length &&
           zk_level_hint_valid(reinterpret_cast<const char *>(data + 4 + cells), length);
}

zk_level_hint_span zk_level_object_hint(const uint8_t *data, size_t size)
{
    if (!zk_level_object_valid(data, size))
        return {nullptr, 0};
    const size_t cells = static_cast<size_t>(data[0]) * data[0] * data[0];
    if (size == 3 + cells)
        return {nullptr, 0};
    return {reinterpret_cast<const char *>(data + 4 + cells), data[3 + cells]};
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
    std::fill(std::begin(zk_game.fonts), std::end(zk_game.fonts), nullptr);
    zk_game.glyphs = nullptr;
    zk_particles_clear();
    zk_game_reset();
    zk_game.system_data = nullptr;
    zk_game.aux_data = nullptr;

    zk_game.system_data = zk_load_system_data();
    if (!zk_game.system_data) {
        mwk_log(MWK_LOG_ERROR, MWK_NODEBUG, "Unable to load system.dat");
        return 0;
    }
    FONT *font = static_cast<FONT *>(zk_game.system_data[0].dat);
    zk_game.fonts[0] = allegro_gl_convert_allegro_font(font, AGL_FONT_TYPE_TEXTURED, 1.0);
    // The glyphs drawn for the window's size from the outlines the font was
    // made from, where they can be read.
    const zk_font_outlines outlines{KESTRIX_FONT_FILE, KESTRIX_FONT_PIXELS};
    zk_game.glyphs = zk_glyph_atlas_build_for(font, outlines, mwk_view.scale);
    zk_texgen_build();
    packfile_password(nullptr);
    return 1;
}

void zk_exit()
{
    if (zk_game.system_data)
        unload_datafile(zk_game.system_data);
    zk_game.system_data = nullptr;
    if (zk_game.aux_data)
        unload_datafile(zk_game.aux_data);
    zk_game.aux_data = nullptr;
    zk_game_reset();
    zk_particles_clear();
    zk_glyph_atlas_destroy(zk_game.glyphs);
    zk_game.glyphs = nullptr;
    for (auto &font : zk_game.fonts) {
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

int zk_load_level(int index)
{
    std::unique_ptr<DATAFILE, datafile_deleter> file(
        zk_datafile_load(mwk_path(MWK_FILE_LEVELS).c_str(), KESTRIX_LEVEL_PASSWORD, ZK_DATAFILE_LEVELS));
    if (!file) {
        mwk_log(MWK_LOG_ERROR, MWK_NODEBUG, "Unable to load level.dat");
        return 0;
    }
    DATAFILE *dat = file.get();
    const size_t objects = object_count(dat);
    if (objects == 0 || dat[0].size < 1 || !dat[0].dat) {
        mwk_log(MWK_LOG_ERROR, MWK_NODEBUG, "Unable to load level.dat");
        return 0;
    }
    // A level the count promises but the file does not hold is as absent as
    // one beyond the count.
    const int count = static_cast<const uint8_t *>(dat[0].dat)[0];
    if (count < index || (index >= 1 && static_cast<size_t>(index) >= objects))
        return 2;

    const bool present = index >= 1 && dat[index].size >= 0;
    if (!present || !zk_level_install(static_cast<const uint8_t *>(dat[index].dat),
                                      static_cast<size_t>(dat[index].size), index)) {
        mwk_log(MWK_LOG_ERROR, MWK_NODEBUG, "Unable to set up the requested level");
        return 0;
    }
    return 1;
}

int zk_level_install(const uint8_t *data, size_t size, int level_no)
{
    // Everything about the level is checked before the current one is replaced.
    if (!zk_level_object_valid(data, size) || !zk_level_setup(data[0]))
        return 0;
    const zk_level_limits limits = zk_level_scale(level_no, zk_game.difficulty, data[1], data[2]);
    zk_game.clock = static_cast<int8_t>(limits.clock);
    zk_game.clock_start = static_cast<int8_t>(limits.clock);
    zk_game.quota = limits.quota;
    const zk_level_hint_span hint = zk_level_object_hint(data, size);
    std::copy(hint.text, hint.text + hint.length, zk_game.hint);
    zk_game.hint[hint.length] = '\0';
    fill_level(data);
    return 1;
}
