// kestrix-sim: plays a level without a display or sound, one logic step per
// pass, driven by a script on standard input.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <sys/stat.h>

#include "engine/paths.h"
#include "sim.h"
#include "sim_replay.h"

static void usage()
{
    std::fprintf(stderr,
                 "usage: kestrix-sim [-difficulty=D] [-level=L] LEVEL.lvl|LEVEL.dat < SCRIPT\n"
                 "       kestrix-sim --replay FILE [--verify] [LEVEL.dat]\n");
}

// The level file a replay is played on when none is given: the source
// tree's data/level.dat, or the installed game's.
static std::string default_levels()
{
    struct stat st;
    if (stat("data/level.dat", &st) == 0)
        return "data/level.dat";
    return mwk_path_join(mwk_paths_installed_datadir(), "level.dat");
}

// kestrix-sim --replay FILE [--verify] [LEVEL.dat]
static int replay_main(int argc, char **argv)
{
    std::string replay, levels;
    bool verify = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The file name is the argument after --replay. A second --replay, or one that comes last,
        // fails this test and, as it starts with '-', ends in the usage branch.
        if (a == "--replay" && i + 1 < argc && replay.empty()) {
            replay = argv[++i];
        } else if (a == "--verify") {
            verify = true;
        } else if (a[0] != '-' && levels.empty()) {
            levels = a;
        } else {
            usage();
            return 2;
        }
    }
    if (replay.empty()) {
        usage();
        return 2;
    }
    return sim_replay(replay, levels.empty() ? default_levels() : levels, verify, std::cout, std::cerr);
}

// False means only that `arg` is another option. A matching name with a bad value ends the program
// with status 2, so callers need no third result: "-level=12" stores 12, "-level=0" exits.
static bool option_value(const char *arg, const char *name, int low, int high, int *value)
{
    const size_t len = std::strlen(name);
    if (std::strncmp(arg, name, len) != 0)
        return false;
    char *end = nullptr;
    const long v = std::strtol(arg + len, &end, 10);
    // The first test catches an empty value ("-level="), the second trailing text ("-level=3x"). A
    // number too big for long is clamped by strtol and so falls to the range test.
    if (end == arg + len || *end != '\0' || v < low || v > high) {
        std::fprintf(stderr, "kestrix-sim: bad value in '%s'\n", arg);
        std::exit(2);
    }
    *value = static_cast<int>(v);
    return true;
}

int main(int argc, char **argv)
{
    // --replay is looked for in the whole command line before any option is parsed, so it selects
    // replay mode wherever it stands. replay_main then refuses -difficulty and -level.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--replay") == 0)
            return replay_main(argc, argv);
    sim_options options;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (option_value(a, "-difficulty=", 0, 127, &options.difficulty) ||
            option_value(a, "-level=", 1, 255, &options.level_no))
            continue;
        // Reached by unknown options and by a second level path, since only one level is played.
        if (a[0] == '-' || !options.path.empty()) {
            usage();
            return 2;
        }
        options.path = a;
    }
    if (options.path.empty()) {
        usage();
        return 2;
    }
    std::string error;
    if (!sim_start(options, &error)) {
        std::fprintf(stderr, "kestrix-sim: %s\n", error.c_str());
        return 1;
    }
    // The script gives status 0 or 1; status 2 is kept for a bad command line.
    return sim_run_script(std::cin, std::cout, std::cerr);
}
