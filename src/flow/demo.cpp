#include "flow/demo.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/paths.h"
#include "flow/flow.h"
#include "flow/replay_session.h"
#include "frontend/menu_ids.h"
#include "input/vgamepad.h"

namespace {

// What tells one version of a file from another without opening it.
struct file_look {
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    off_t size = 0;
    struct timespec changed = {};  // the modification time
};

bool operator==(const file_look &a, const file_look &b)
{
    return a.device == b.device && a.inode == b.inode && a.mode == b.mode && a.size == b.size &&
           a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
}

// All zero for a path that is not there.
file_look look_at(const std::string &path)
{
    struct stat st;
    file_look look;
    if (stat(path.c_str(), &st) == 0) {
        look.device = st.st_dev;
        look.inode = st.st_ino;
        look.mode = st.st_mode;
        look.size = st.st_size;
        look.changed = st.st_mtim;
    }
    return look;
}

int32_t idle_steps;
size_t next_demo;  // the demos take turns
// The files refused (and logged) once, as they were then: not read again
// until they change, so that a folder of bad files costs a line each, not a
// line each for every demo.
std::map<std::string, file_look> refused;

// The shipped demos, in name order, then the hall of fame's replays.
std::vector<std::string> demo_files()
{
    std::vector<std::string> files;
    const std::string folder = mwk_path_join(mwk_path(MWK_FILE_DATA), "replays");
    if (DIR *dir = opendir(folder.c_str())) {
        while (const dirent *e = readdir(dir)) {
            const std::string name = e->d_name;
            // The suffix has 7 characters, so a file named just .replay is left out.
            if (name.size() > 7 && name.compare(name.size() - 7, 7, ".replay") == 0)
                files.push_back(mwk_path_join(folder, name));
        }
        closedir(dir);
    }
    // readdir promises no order; sorting before the hall's replays are added keeps the shipped
    // demos first.
    std::sort(files.begin(), files.end());
    for (const std::string &path : replay_session_hall_replays()) {
        if (!path.empty() && std::find(files.begin(), files.end(), path) == files.end())
            files.push_back(path);
    }
    return files;
}

}  // namespace

void demo_idle_step(int waiting)
{
    const bool key_down = vgamepad.state != 0 || vgamepad_listen() != VGAMEPAD_NO_KEY;
    if (key_down || !waiting)
        idle_steps = 0;
    else if (idle_steps < DEMO_IDLE_STEPS)
        idle_steps++;
}

int demo_start_if_due(int8_t from_state)
{
    if (idle_steps < DEMO_IDLE_STEPS)
        return 0;
    idle_steps = 0;
    const std::vector<std::string> files = demo_files();
    for (size_t tried = 0; tried < files.size(); ++tried) {
        const std::string &path = files[next_demo++ % files.size()];
        const file_look look = look_at(path);
        const auto known = refused.find(path);
        if (known != refused.end() && known->second == look)
            continue;
        std::string why;
        if (!replay_session_watch(path, 1, why)) {
            refused[path] = look;  // logged: the next one
            continue;
        }
        refused.erase(path);
        replay_session_set_return(from_state, MENU_MAIN);
        replay_session_start_game();
        return 1;
    }
    return 0;
}
