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
    // The zero-padded fields, largest unit first, make the order of the text the order of time,
    // which replay_newer relies on.
    std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d-%u%s", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, static_cast<unsigned>(score), REPLAY_SUFFIX);
    return name;
}

namespace {

// The second a name gives and the number of a later game of that second.
struct replay_age {
    std::string second;
    int number;
};

replay_age replay_age_of(const std::string &name)
{
    const size_t when = sizeof "YYYYMMDD-HHMMSS" - 1;
    const std::string rest = name.size() > when ? name.substr(when + 1) : "";
    const size_t dash = rest.find('-');
    const int number = dash == std::string::npos ? 1 : std::atoi(rest.c_str() + dash + 1);
    return {name.substr(0, when), number};
}

struct replay_entry {
    std::string name;
    struct timespec saved;  // the file's modification time
};

// Where a file stands among the replays: by its modification time, which
// is the time the game saved it (the clock in its name says when the game
// ended by a clock that may have been set wrong, or in another time zone);
// files of one moment by the name: the same second's later games took the
// numbers 2, 3, ... before the suffix ("...-SCORE-2.replay").
bool replay_newer(const replay_entry &a, const replay_entry &b)
{
    if (a.saved.tv_sec != b.saved.tv_sec)
        return a.saved.tv_sec > b.saved.tv_sec;
    if (a.saved.tv_nsec != b.saved.tv_nsec)
        return a.saved.tv_nsec > b.saved.tv_nsec;
    const replay_age x = replay_age_of(a.name), y = replay_age_of(b.name);
    if (x.second != y.second)
        return x.second > y.second;
    if (x.number != y.number)
        return x.number > y.number;
    return a.name > b.name;
}

bool has_suffix(const std::string &name)
{
    const size_t suffix = sizeof REPLAY_SUFFIX - 1;
    return name.size() > suffix && name.compare(name.size() - suffix, suffix, REPLAY_SUFFIX) == 0;
}

// The regular files of the folder whose names end in the suffix (through a
// link too: a player may link a replay kept elsewhere), newest first.
// Nothing is opened here: a FIFO would wait for a writer for good.
std::vector<replay_entry> replay_files()
{
    std::vector<replay_entry> files;
    const std::string folder = replay_store_folder();
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return files;
    while (const dirent *e = readdir(dir)) {
        struct stat st;
        const std::string name = e->d_name;
        if (has_suffix(name) && stat(mwk_path_join(folder, name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            files.push_back({name, st.st_mtim});
    }
    closedir(dir);
    std::sort(files.begin(), files.end(), replay_newer);
    return files;
}

bool digits(const std::string &text, size_t at, size_t count)
{
    if (at + count > text.size())
        return false;
    for (size_t i = at; i < at + count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// A name the store gives: YYYYMMDD-HHMMSS-SCORE.replay, or with "-N" (2 to
// 99) before the suffix for a later game of the same second.
bool store_name(const std::string &name)
{
    const size_t suffix = sizeof REPLAY_SUFFIX - 1;
    if (!has_suffix(name) || name.size() < 17 + suffix || !digits(name, 0, 8) || name[8] != '-' ||
        !digits(name, 9, 6) || name[15] != '-')
        return false;
    const std::string rest = name.substr(16, name.size() - 16 - suffix);
    const size_t dash = rest.find('-');
    const std::string score = rest.substr(0, dash);
    if (score.empty() || score.size() > 10 || !digits(score, 0, score.size()))
        return false;
    if (dash == std::string::npos)
        return true;
    const std::string number = rest.substr(dash + 1);
    return (number.size() == 1 && number[0] >= '2' && digits(number, 0, 1)) ||
           (number.size() == 2 && number[0] != '0' && digits(number, 0, 2));
}

// A file this game wrote, which pruning may remove: a regular file itself
// (never a link, whose target may be anything), under a name the store
// gives, that reads back as a replay. A player's own file is left alone.
bool removable(const std::string &folder, const std::string &name)
{
    const std::string path = mwk_path_join(folder, name);
    struct stat st;
    replay_record r;
    std::string why;
    return store_name(name) && lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           replay_read(path.c_str(), r, why);
}

}  // namespace

static bool same_key(const replay_record &r, const replay_key &k)
{
    return r.score == k.score && r.level == k.level && r.name == k.name;
}

std::vector<std::string> replay_store_find_all(const std::vector<replay_key> &keys)
{
    std::vector<std::string> paths(keys.size());
    size_t found = 0;
    for (const replay_entry &file : replay_files()) {
        if (found == keys.size())
            break;
        const std::string path = mwk_path_join(replay_store_folder(), file.name);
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

std::vector<replay_store_game> replay_store_games(size_t most)
{
    std::vector<replay_store_game> games;
    for (const replay_entry &file : replay_files()) {
        if (games.size() >= most)
            break;
        replay_store_game g;
        g.path = mwk_path_join(replay_store_folder(), file.name);
        g.saved = file.saved.tv_sec;
        std::string why;
        if (replay_read(g.path.c_str(), g.replay, why))
            games.push_back(std::move(g));
    }
    return games;
}

std::string replay_store_find(const replay_key &key) { return replay_store_find_all({key})[0]; }

void replay_store_prune(const std::vector<replay_key> &hall, size_t others, const std::string &keep)
{
    const std::string folder = replay_store_folder();
    const std::vector<std::string> of_the_hall = replay_store_find_all(hall);
    size_t others_kept = 0;
    for (const replay_entry &file : replay_files()) {
        const std::string path = mwk_path_join(folder, file.name);
        if (std::find(of_the_hall.begin(), of_the_hall.end(), path) != of_the_hall.end() ||
            (path != keep && !removable(folder, file.name)))
            continue;
        // The replay just saved is one of the others kept, whatever its age.
        if (others_kept < others || path == keep) {
            ++others_kept;
            continue;
        }
        if (std::remove(path.c_str()) == 0)
            mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Replay %s removed", file.name.c_str());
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
    replay_store_prune(hall, REPLAY_STORE_OTHERS, path);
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
