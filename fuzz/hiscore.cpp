// The high-score reader: user/hiscore.dat made from the input (see
// fuzz_write_packfile), read at start-up as the game reads it, and shown as
// the hall of fame shows it: its texts go through the game's printer, placed
// with Allegro's own font (the drawing itself needs a GL context). A table
// read whole is saved, and the saved file must read back as the same table.
#include <allegro.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "flow/menus/menu_screen.h"
#include "frontend/screen_items.h"
#include "frontend/text.h"
#include "hiscore/hiscore.h"
#include "support.h"

namespace {

bool exists(const std::string &path)
{
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (f)
        std::fclose(f);
    return f != nullptr;
}

bool same_entry(const hiscore_entry &a, const hiscore_entry &b)
{
    return a.score == b.score && a.level == b.level && std::memcmp(a.name, b.name, sizeof a.name) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string path = fuzz_path("user", "hiscore.dat");
    std::remove((path + ".bad").c_str());
    if (!fuzz_write_packfile(path, data, size, nullptr))
        return 0;
    hiscore_set_defaults();
    const int read = hiscore_read();
    zk_text_list_emit(menu_halloffame_items(), &fuzz_text_nowhere, font);

    // A damaged file was moved aside; a whole one stays and is saved over.
    if (!read || !exists(path))
        return 0;
    hiscore_entry table[HISCORE_COUNT];
    std::memcpy(table, hiscore_entries, sizeof table);
    if (!hiscore_save())
        std::abort();
    hiscore_set_defaults();
    if (!hiscore_read())
        std::abort();
    for (int i = 0; i < HISCORE_COUNT; ++i)
        if (!same_entry(table[i], hiscore_entries[i]))
            std::abort();
    return 0;
}
