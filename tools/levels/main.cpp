// kestrix-levels: compiles level sources into data/level.dat and prints a
// level data file back as sources.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "datafile_writer.h"
#include "game/datafile_check.h"
#include "level_source.h"

namespace {

const int32_t data_type = DAT_ID('D', 'A', 'T', 'A');

int usage()
{
    std::fputs("usage: kestrix-levels build OUT.dat FILE.lvl...\n"
               "       kestrix-levels dump IN.dat\n",
               stderr);
    return 2;
}

int build(const std::string &out, const std::vector<std::string> &sources)
{
    if (sources.empty() || sources.size() > 255) {
        std::fprintf(stderr, "kestrix-levels: between 1 and 255 level files, got %zu\n",
                     sources.size());
        return 1;
    }
    std::vector<kdat_object> objects;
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
    // Checked first: Allegro's loader trusts the sizes inside the file.
    DATAFILE *dat = nullptr;
    if (zk_datafile_intact(in.c_str(), KESTRIX_LEVEL_PASSWORD)) {
        packfile_password(KESTRIX_LEVEL_PASSWORD);
        dat = load_datafile(in.c_str());
        packfile_password(nullptr);
    }
    if (!dat) {
        std::fprintf(stderr, "%s: cannot be read (missing, not a level file, or another password)\n",
                     in.c_str());
        return 1;
    }
    int objects = 0;
    while (dat[objects].type != DAT_END)
        objects++;
    int status = 0;
    if (objects == 0 || dat[0].size < 1) {
        std::fprintf(stderr, "%s: no level count\n", in.c_str());
        status = 1;
    }
    const int count = status ? 0 : static_cast<const uint8_t *>(dat[0].dat)[0];
    std::string text;
    for (int k = 1; k <= count && status == 0; k++) {
        const std::string what = in + ": level " + std::to_string(k);
        klv_level level;
        std::string error;
        if (k >= objects) {
            std::fprintf(stderr, "%s: missing\n", what.c_str());
            status = 1;
        } else if (!klv_decode(static_cast<const uint8_t *>(dat[k].dat),
                               static_cast<size_t>(dat[k].size), what, &level, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 1;
        } else {
            text += "# level " + std::to_string(k) + "\n" + klv_format(level);
        }
    }
    unload_datafile(dat);
    if (status == 0)
        std::fwrite(text.data(), 1, text.size(), stdout);
    return status;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return usage();
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fputs("kestrix-levels: cannot start Allegro\n", stderr);
        return 1;
    }
    const std::string command = argv[1];
    if (command == "build" && argc >= 4)
        return build(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    if (command == "dump" && argc == 3)
        return dump(argv[2]);
    return usage();
}
END_OF_MAIN()
