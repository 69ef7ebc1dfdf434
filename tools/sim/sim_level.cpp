/*
 * Turns a level on disk into a klv_level and puts one into the running game. The suffix of the
 * path picks the reader: a data file is unpacked through Allegro and one of its objects decoded,
 * anything else is parsed as level source. Installing encodes the level back into its byte form
 * and hands that to the game's installer, so levels from both readers enter play by the same way.
 */
#include "sim_level.h"

#include <allegro.h>

#include <memory>

#include <cerrno>
#include <cstdlib>

#include "game/datafile_check.h"
#include "game/game.h"
#include "game/level.h"
#include "game/level_data.h"

namespace {

struct datafile_closer {
    void operator()(DATAFILE *d) const { unload_datafile(d); }
};

// Level `index` of a level data file, checked as the level compiler checks it.
bool read_data_file(const std::string &path, int index, klv_level *out, std::string *error)
{
    // Packfiles and datafiles need Allegro, but no display: the null system.
    static const bool allegro_up = install_allegro(SYSTEM_NONE, &errno, atexit) == 0;
    // The static above is set once, so a failed start is remembered and refuses each later data
    // file too.
    if (!allegro_up) {
        *error = path + ": Allegro cannot start";
        return false;
    }
    // The unique_ptr unloads the datafile on every return, so `d` and the bytes it leads to are
    // good only inside this function.
    std::unique_ptr<DATAFILE, datafile_closer> dat(
        zk_datafile_load(path.c_str(), KESTRIX_LEVEL_PASSWORD, ZK_DATAFILE_LEVELS));
    if (!dat) {
        *error = path + ": cannot be read (missing, not a level file, or another password)";
        return false;
    }
    int objects = 0;
    while (dat.get()[objects].type != DAT_END)
        objects++;
    const DATAFILE *d = dat.get();
    // The first byte of object 0 is the number of levels, which puts level 1 at object 1. An empty
    // file or object counts as no levels.
    const int count = objects > 0 && d[0].size >= 1 ? static_cast<const uint8_t *>(d[0].dat)[0] : 0;
    // The count byte may promise more than the file holds: with a count of 5 and 4 objects in all,
    // level 4 passes the count but is stopped by the object test.
    if (index < 1 || index > count || index >= objects) {
        *error = path + ": has no level " + std::to_string(index);
        return false;
    }
    return klv_decode(static_cast<const uint8_t *>(d[index].dat), static_cast<size_t>(d[index].size),
                      path + ": level " + std::to_string(index), out, error);
}

}  // namespace

bool sim_level_is_data_file(const std::string &path)
{
    const std::string end = ".dat";
    // The size is compared first because the subtraction would wrap for a path shorter than the
    // suffix. The match is case-sensitive.
    return path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
}

bool sim_level_read(const std::string &path, int index, klv_level *out, std::string *error)
{
    if (sim_level_is_data_file(path))
        return read_data_file(path, index, out, error);
    return klv_parse_file(path, out, error);
}

int sim_level_install(const klv_level &level)
{
    // zk_game.level_no is read here, so it must hold the number to play before the call.
    const std::vector<uint8_t> object = klv_encode(level);
    return zk_level_install(object.data(), object.size(), zk_game.level_no);
}
