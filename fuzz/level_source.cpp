// The level source parser of kestrix-levels and kestrix-sim: the input as a
// level source. A level it accepts must survive the conversions the tools
// make (source text, level object and back) and install into the game as
// zk_load_level installs it; a rejection must name the file and line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/level_data.h"
#include "level_source.h"
#include "support.h"

namespace {

bool same(const klv_level &a, const klv_level &b)
{
    return a.size == b.size && a.clock == b.clock && a.quota == b.quota && a.cells == b.cells &&
           a.hint == b.hint;
}

// "fuzz.lvl:LINE: what"
bool names_file_and_line(const std::string &error)
{
    const std::string head = "fuzz.lvl:";
    if (error.compare(0, head.size(), head) != 0)
        return false;
    size_t at = head.size();
    while (at < error.size() && error[at] >= '0' && error[at] <= '9')
        at++;
    return at > head.size() && error.compare(at, 2, ": ") == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    klv_level level;
    std::string error;
    if (!klv_parse(text, "fuzz.lvl", &level, &error)) {
        if (!names_file_and_line(error))
            std::abort();
        return 0;
    }
    const size_t n = level.size;
    if (n == 0 || level.cells.size() != n * n * n)
        std::abort();

    klv_level reparsed;
    if (!klv_parse(klv_format(level), "fuzz.lvl", &reparsed, &error) || !same(level, reparsed))
        std::abort();
    const std::vector<uint8_t> object = klv_encode(level);
    klv_level decoded;
    if (!klv_decode(object.data(), object.size(), "fuzz", &decoded, &error) || !same(level, decoded))
        std::abort();
    if (!zk_level_install(object.data(), object.size(), 1))
        std::abort();
    return 0;
}
