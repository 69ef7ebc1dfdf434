// kestrix-levels: compiles level sources into data/level.dat, prints a
// level data file back as sources, and checks levels for play.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check.h"
#include "demo.h"
#include "datafile_writer.h"
#include "level_source.h"

namespace {

// Object type that build gives to the count and to every level alike.
const int32_t data_type = DAT_ID('D', 'A', 'T', 'A');

// Returns 2, which sets a wrong command line apart from the 1 of a command that failed.
int usage()
{
    std::fputs("usage: kestrix-levels build OUT.dat FILE.lvl...\n"
               "       kestrix-levels dump IN.dat\n"
               "       kestrix-levels check IN.dat|FILE.lvl...\n"
               "       kestrix-levels demo IN.dat OUT.replay DIFFICULTY LEVELS\n",
               stderr);
    return 2;
}

// Parses every source before writing, so one bad file ends the build with the output not yet
// touched.
int build(const std::string &out, const std::vector<std::string> &sources)
{
    // The count is stored in a single byte, hence at most 255.
    if (sources.empty() || sources.size() > 255) {
        std::fprintf(stderr, "kestrix-levels: between 1 and 255 level files, got %zu\n",
                     sources.size());
        return 1;
    }
    std::vector<kdat_object> objects;
    // The count comes first and the levels follow in the order of the arguments, so that order
    // decides their place in the file.
    objects.push_back({data_type, {static_cast<uint8_t>(sources.size())}});
    for (const auto &path : sources) {
        klv_level level;
        std::string error;
        if (!klv_parse_file(path, &level, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        objects.push_back({data_type, klv_encode(level)});
    }
    std::string error;
    if (!kdat_write(out, KESTRIX_LEVEL_PASSWORD, objects, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

int dump(const std::string &in)
{
    std::vector<kchk_entry> levels;
    if (!kchk_read_dat(in, &levels))
        return 1;
    std::string text;
    // The heading starts with '#', so klv_parse skips it as a comment.
    for (const kchk_entry &e : levels)
        text += "# level " + std::to_string(e.level_no) + "\n" + klv_format(e.level);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

bool has_suffix(const std::string &s, const char *suffix)
{
    const size_t n = std::strlen(suffix);
    // The length test must come first: for a shorter string the unsigned subtraction would wrap
    // around.
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Levels from .dat files (numbered as in the file) and level sources
// (numbered by their file name, else by their place among the arguments).
// A source that does not parse is reported with its file and line.
int check(const std::vector<std::string> &inputs)
{
    std::vector<kchk_entry> entries;
    // A bad input sets the status but does not stop the loop, so the remaining levels are still
    // checked and the result is 1 at the end.
    int status = 0;
    for (const std::string &path : inputs) {
        if (has_suffix(path, ".dat")) {
            if (!kchk_read_dat(path, &entries))
                status = 1;
            continue;
        }
        kchk_entry e;
        e.name = path;
        // The number passed along is one more than the entries gathered so far, levels from .dat
        // files included: after two sources that parsed it is 3.
        e.level_no = kchk_level_number(path, static_cast<int>(entries.size()) + 1);
        std::string error;
        if (!klv_parse_file(path, &e.level, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 1;
            continue;
        }
        entries.push_back(std::move(e));
    }
    if (kchk_run(entries, kchk_budget{}, stdout) != 0)
        status = 1;
    return status;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return usage();
    // SYSTEM_NONE starts Allegro without a display or input devices, so the tool also runs on a
    // machine with no screen.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fputs("kestrix-levels: cannot start Allegro\n", stderr);
        return 1;
    }
    const std::string command = argv[1];
    if (command == "build" && argc >= 4)
        return build(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    if (command == "dump" && argc == 3)
        return dump(argv[2]);
    if (command == "check")
        return check(std::vector<std::string>(argv + 2, argv + argc));
    if (command == "demo" && argc == 6) {
        // atoi gives 0 for text that is no number, and the range test below refuses 0 for both
        // values.
        const int difficulty = std::atoi(argv[4]), levels = std::atoi(argv[5]);
        if (difficulty < 1 || difficulty > 3 || levels < 1 || levels > 35)
            return usage();
        return kchk_demo(argv[2], argv[3], difficulty, levels);
    }
    // Reached by an unknown command and by a known one with the wrong number of arguments.
    return usage();
}
// Allegro requires this macro after main; on some platforms it supplies the real entry point.
END_OF_MAIN()
