// The replay reader: a replay file made from the input, read as the game and
// the simulator read one. A file that is accepted must write back as a text
// that reads as the same record (nothing of it lost or bent on the way).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "replay/replay_file.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string path = fuzz_path("user", "game.replay");
    if (!fuzz_write_file(path, data, size))
        return 0;
    replay_record replay;
    std::string why;
    if (!replay_read(path.c_str(), replay, why)) {
        if (why.empty())
            std::abort();  // a refusal always says why
        return 0;
    }
    const std::string text = replay_format(replay);
    replay_record again;
    if (!replay_parse(text.data(), text.size(), again, why) || replay_format(again) != text)
        std::abort();
    return 0;
}
