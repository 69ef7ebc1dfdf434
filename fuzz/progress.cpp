// The progress reader: user/progress.txt made from the input, read at the
// start as the game reads it (a damaged file moved aside), and shown as the
// new-game menu shows the levels reached, which a level past the set never
// goes beyond. A file read whole is saved, and the saved file must read
// back as the same record.
#include <allegro.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "flow/menus/menu_screen.h"
#include "flow/playon.h"
#include "frontend/globals.h"
#include "frontend/text.h"
#include "progress/progress.h"
#include "support.h"

namespace {
const int32_t LEVELS = 35;  // the level set the menu offers its levels from
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string path = fuzz_path("user", "progress.txt");
    std::remove((path + ".bad").c_str());
    if (!fuzz_write_file(path, data, size))
        return 0;
    progress = progress_record{};
    const int read = progress_read();
    playon = playon_record{};
    playon.level_count = LEVELS;
    for (int d = 1; d <= PROGRESS_DIFFICULTIES; ++d) {
        const int32_t top = playon_highest_start(d);
        if (top < 1 || top > LEVELS)
            std::abort();
        playon.start_at[d - 1] = top;
        menu_sel = d - 1;
        zk_text_list_emit(menu_newgame_items(), &fuzz_text_nowhere, font);
    }
    if (!read)
        return 0;
    const std::string was = progress_format(progress);
    if (!progress_save())
        std::abort();
    progress = progress_record{};
    if (!progress_read() || progress_format(progress) != was)
        std::abort();
    return 0;
}
