#include "replay/replay_store.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/paths.h"

static const char REPLAY_SUFFIX[] = ".replay";

std::string replay_store_folder() { return mwk_path_join(mwk_paths.scores, "replays"); }

std::string replay_store_name(std::time_t when, uint32_t score)
{
    std::tm t{};
    localtime_r(&when, &t);
    char name[64];
    std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d-%u%s", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, static_cast<unsigned>(score), REPLAY_SUFFIX);
    return name;
}

// Where a file stands among the replays: its name begins with the second the
// game ended; of games ended in the same second, the later ones took the
// numbers 2, 3, ... before the suffix ("...-SCORE-2.replay").
struct replay_age {
    std::string second;
    int number;
};

static replay_age replay_age_of(const std::string &name)
{
    const size_t when = sizeof "YYYYMMDD-HHMMSS" - 1;
    const std::string rest = name.size() > when ? name.substr(when + 1) : "";
    const size_t dash = rest.find('-');
    const int number = dash == std::string::npos ? 1 : std::atoi(rest.c_str() + dash + 1);
    return {name.substr(0, when), number};
}

static bool replay_newer(const std::string &a, const std::string &b)
{
    const replay_age x = replay_age_of(a), y = replay_age_of(b);
    if (x.second != y.second)
        return x.second > y.second;
    if (x.number != y.number)
        return x.number > y.number;
    return a > b;
}

// The replay files of the folder, newest first.
static std::vector<std::string> replay_files()
{
    std::vector<std::string> names;
    DIR *dir = opendir(replay_store_folder().c_str());
    if (!dir)
        return names;
    const size_t suffix = sizeof REPLAY_SUFFIX - 1;
    while (const dirent *e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() > suffix && name.compare(name.size() - suffix, suffix, REPLAY_SUFFIX) == 0)
            names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), replay_newer);
    return names;
}

static bool same_key(const replay_record &r, const replay_key &k)
{
    return r.score == k.score && r.level == k.level && r.name == k.name;
}

std::vector<std::string> replay_store_find_all(const std::vector<replay_key> &keys)
{
    std::vector<std::string> paths(keys.size());
    size_t found = 0;
    for (const std::string &name : replay_files()) {
        if (found == keys.size())
            break;
        const std::string path = mwk_path_join(replay_store_folder(), name);
        replay_record r;
        std::string why;
        if (!replay_read(path.c_str(), r, why))
            continue;
        for (size_t i = 0; i < keys.size(); ++i)
            if (paths[i].empty() && same_key(r, keys[i])) {
                paths[i] = path;
                ++found;
                break;
            }
    }
    return paths;
}

std::string replay_store_find(const replay_key &key) { return replay_store_find_all({key})[0]; }

void replay_store_prune(const std::vector<replay_key> &hall, size_t others)
{
    const std::vector<std::string> of_the_hall = replay_store_find_all(hall);
    size_t others_kept = 0;
    for (const std::string &name : replay_files()) {
        const std::string path = mwk_path_join(replay_store_folder(), name);
        if (std::find(of_the_hall.begin(), of_the_hall.end(), path) != of_the_hall.end())
            continue;
        if (others_kept < others) {
            ++others_kept;
            continue;
        }
        if (std::remove(path.c_str()) == 0)
            mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Replay %s removed", name.c_str());
    }
}

// The name of the `n`-th game ended in one second with one score: the
// later ones take the numbers 2, 3, ... before the suffix.
static std::string numbered_name(std::time_t when, uint32_t score, int n)
{
    std::string name = replay_store_name(when, score);
    if (n > 1)
        name.insert(name.size() - (sizeof REPLAY_SUFFIX - 1), "-" + std::to_string(n));
    return name;
}

std::string replay_store_save(const replay_record &replay, const std::vector<replay_key> &hall,
                              std::time_t when)
{
    const std::string folder = replay_store_folder();
    mkdir(folder.c_str(), mwk_paths.installed ? 0700 : 0755);
    // A name is taken only where no file is, so that another copy of the
    // game ending a game in the same second keeps its own replay.
    const std::string text = replay_format(replay);
    std::string name, path, why;
    int made = 2;
    for (int n = 1; made == 2 && n < 100; ++n) {
        name = numbered_name(when, replay.score, n);
        path = mwk_path_join(folder, name);
        made = mwk_file_create(path.c_str(), text, &why);
    }
    if (made != 1) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Replay could not be saved as %s: %s", path.c_str(),
                made == 2 ? "every name of its second is taken" : why.c_str());
        return "";
    }
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Replay saved as %s", name.c_str());
    replay_store_prune(hall);
    return path;
}

int replay_store_rewrite(const std::string &path, const replay_record &replay)
{
    std::string why;
    if (replay_write(path.c_str(), replay, &why))
        return 1;
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Replay %s could not be saved with the name %s: %s", path.c_str(),
            replay.name.c_str(), why.c_str());
    return 0;
}
