// One level at a time from the level file (a packfile-encrypted datafile;
// the password is set just around the load so that every other file read
// sees none), checked, scaled to the difficulty and put into the game record.
#include "game/level_data.h"

#include <allegro.h>

#include <algorithm>
#include <memory>

#include "engine/log.h"
#include "engine/paths.h"
#include "game/datafile_check.h"
#include "game/game.h"
#include "game/level.h"

namespace {

struct datafile_deleter {
    void operator()(DATAFILE *dat) const
    {
        if (dat)
            unload_datafile(dat);
    }
};

// Both limits of a level scale with the difficulty (easy, normal, hard): its
// clock byte is its clock on normal, in idle seconds, so that each level gets
// the time its own cube asks for; its quota byte is the base quota.
const double clock_factor[3] = {1.25, 1.0, 0.8};
const double quota_factor[3] = {1.5, 2.0, 2.5};
// The clock is held in a signed byte; every difficulty gives at least a second.
const int longest_clock = 127;

// The quota of three sparse levels stops at a ceiling after scaling: their
// cubes hold few blocks for their kinds (levels 26, 28 and 31: 78, 59 and
// 144 blocks in five or six kinds), so hard asks of them only a few blocks
// more than normal (21 for 18, 12 for 12, 18 for 16) instead of 2.5 times
// the base quota. Easy and normal never reach the ceilings.
struct quota_ceiling {
    int level_no;
    int most;
};
const quota_ceiling sparse_level_ceilings[] = {{26, 21}, {28, 12}, {31, 18}};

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
    for (const auto &c : sparse_level_ceilings)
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

int zk_load_level(int index)
{
    std::unique_ptr<DATAFILE, datafile_deleter> file(
        zk_datafile_load(mwk_path(MWK_FILE_LEVELS).c_str(), KESTRIX_LEVEL_PASSWORD, ZK_DATAFILE_LEVELS));
    if (!file) {
        mwk_log(MWK_LOG_ERROR, MWK_NODEBUG, "Unable to load level.dat");
        return 0;
    }
    DATAFILE *dat = file.get();
    const size_t objects = zk_datafile_objects(dat);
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

int zk_level_count()
{
    std::unique_ptr<DATAFILE, datafile_deleter> file(
        zk_datafile_load(mwk_path(MWK_FILE_LEVELS).c_str(), KESTRIX_LEVEL_PASSWORD, ZK_DATAFILE_LEVELS));
    if (!file)
        return 0;
    DATAFILE *dat = file.get();
    const size_t objects = zk_datafile_objects(dat);
    if (objects == 0 || dat[0].size < 1 || !dat[0].dat)
        return 0;
    const int count = static_cast<const uint8_t *>(dat[0].dat)[0];
    return static_cast<size_t>(count) < objects ? count : static_cast<int>(objects) - 1;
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
