// The kept game's reader: user/kept-game.txt made from the input, read at
// the start as the game reads it (a damaged one moved aside). A kept game
// accepted writes back as the same text, and the main menu offers it with
// its level and score.
#include <allegro.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "flow/menus/menu_screen.h"
#include "flow/playon.h"
#include "frontend/text.h"
#include "progress/kept_game.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string path = fuzz_path("user", "kept-game.txt");
    std::remove((path + ".bad").c_str());
    if (!fuzz_write_file(path, data, size))
        return 0;
    progress_kept_game kept;
    std::string text;
    if (!progress_kept_read(kept, text))
        return 0;
    if (text != std::string(reinterpret_cast<const char *>(data), size))
        std::abort();
    const std::string again = progress_kept_format(kept);
    progress_kept_game back;
    std::string why;
    if (!progress_kept_parse(again.data(), again.size(), back, why) || progress_kept_format(back) != again)
        std::abort();
    playon = playon_record{};
    playon.kept = 1;
    playon.kept_game = kept;
    zk_text_list_emit(menu_main_items(), &fuzz_text_nowhere, font);
    return 0;
}
