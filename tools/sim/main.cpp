// kestrix-sim: plays a level without a display or sound, one logic step per
// pass, driven by a script on standard input.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "sim.h"

static void usage()
{
    std::fprintf(stderr, "usage: kestrix-sim [-difficulty=D] [-level=L] LEVEL.lvl|LEVEL.dat < SCRIPT\n");
}

static bool option_value(const char *arg, const char *name, int low, int high, int *value)
{
    const size_t len = std::strlen(name);
    if (std::strncmp(arg, name, len) != 0)
        return false;
    char *end = nullptr;
    const long v = std::strtol(arg + len, &end, 10);
    if (end == arg + len || *end != '\0' || v < low || v > high) {
        std::fprintf(stderr, "kestrix-sim: bad value in '%s'\n", arg);
        std::exit(2);
    }
    *value = static_cast<int>(v);
    return true;
}

int main(int argc, char **argv)
{
    sim_options options;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (option_value(a, "-difficulty=", 0, 127, &options.difficulty) ||
            option_value(a, "-level=", 1, 255, &options.level_no))
            continue;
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
    return sim_run_script(std::cin, std::cout, std::cerr);
}
