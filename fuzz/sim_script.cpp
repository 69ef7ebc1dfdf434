// kestrix-sim: a level source and a script from the input, played as the
// tool plays them. An input "LEVEL\n--- D L\nSCRIPT" plays the level source
// LEVEL on difficulty D as level L (the ranges of -difficulty and -level);
// an input without a "---" line is a script for a small full cube, played on
// normal as level 1.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/paths.h"
#include "program_reset.h"
#include "sim.h"
#include "support.h"

namespace {

const char *const default_level =
    "size 4\nclock 20\nquota 6\n"
    "plane 0\n1 2 3 4\n5 6 7 8\n1 2 3 4\n5 6 7 8\n"
    "plane 1\n2 3 4 5\n6 7 8 1\n2 3 4 5\n1 1 2 1\n"
    "plane 2\n3 4 5 6\n7 8 1 2\n3 4 5 6\n7 8 1 2\n"
    "plane 3\n4 5 6 7\n8 1 2 3\n. . 5 6\n8 . 2 3\n";

// Passes the scripts of one input may ask for with `tick`: a longer run
// costs time, not coverage.
constexpr long most_ticks = 20000;

struct sim_input {
    std::string level = default_level;
    std::string script;
    int difficulty = 2;
    int level_no = 1;
};

sim_input split(const std::string &text)
{
    sim_input in;
    const size_t mark = text.compare(0, 3, "---") == 0 ? 0 : text.find("\n---");
    if (mark == std::string::npos) {
        in.script = text;
        return in;
    }
    const size_t line = mark == 0 ? 0 : mark + 1;
    const size_t end = text.find('\n', line);
    const std::string options = text.substr(line + 3, end == std::string::npos ? end : end - line - 3);
    std::sscanf(options.c_str(), "%d %d", &in.difficulty, &in.level_no);
    in.difficulty = std::clamp(in.difficulty, 0, 127);
    in.level_no = std::clamp(in.level_no, 1, 255);
    in.level = text.substr(0, line);
    in.script = end == std::string::npos ? "" : text.substr(end + 1);
    return in;
}

// The passes the script's `tick` lines ask for, words split as the
// simulator splits them.
long ticks_asked(const std::string &script)
{
    std::istringstream lines(script);
    long total = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string command, count;
        if (words >> command >> count && command == "tick")
            total += std::clamp(std::strtol(count.c_str(), nullptr, 10), 0L, most_ticks + 1);
        if (total > most_ticks)
            break;
    }
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const sim_input in = split(std::string(reinterpret_cast<const char *>(data), size));
    if (ticks_asked(in.script) > most_ticks)
        return 0;
    const std::string path = fuzz_path("data", "fuzz.lvl");
    if (!fuzz_write_file(path, reinterpret_cast<const uint8_t *>(in.level.data()), in.level.size()))
        return 0;

    // A fresh process for every input; the scratch folders stay.
    const mwk_paths_record paths = mwk_paths;
    kx::reset_program_state();
    mwk_paths = paths;

    sim_options options;
    options.difficulty = in.difficulty;
    options.level_no = in.level_no;
    options.path = path;
    std::string error;
    if (!sim_start(options, &error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    std::istringstream script(in.script);
    std::ostringstream out, err;
    sim_run_script(script, out, err);
    return 0;
}
