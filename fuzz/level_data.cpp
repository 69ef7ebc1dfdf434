// The level data loader: data/level.dat made from the input (see
// fuzz_write_packfile), then its levels loaded one after another as the game
// plays them, until the loader says there are no more, each with its hint.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/game.h"
#include "game/level.h"
#include "game/level_data.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!fuzz_write_packfile(fuzz_path("data", "level.dat"), data, size, KESTRIX_LEVEL_PASSWORD))
        return 0;
    // Every difficulty scales the clock and quota its own way.
    zk_game.difficulty = static_cast<int8_t>(size % 4);
    for (int index = 1; index <= 256; index++) {
        const int result = zk_load_level(index);
        if (result != 1)
            break;
        // A level reported as loaded is a whole cube in the game record.
        const zk_level *level = zk_game.level;
        if (!level || level->size == 0 || !level->planes)
            std::abort();
        for (int p = 0; p < level->size; p++)
            for (int k = 0; k < level->size * level->size; k++)
                if (level->planes[p]->blocks[k].tex > 8)
                    std::abort();
        // Its hint is empty or one the level compiler could have written.
        const size_t hint = strnlen(zk_game.hint, sizeof zk_game.hint);
        if (hint == sizeof zk_game.hint || (hint > 0 && !zk_level_hint_valid(zk_game.hint, hint)))
            std::abort();
    }
    destroy_zk_level(zk_game.level);
    zk_game.level = nullptr;
    return 0;
}
