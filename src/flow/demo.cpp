#include "flow/demo.h"

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/paths.h"
#include "flow/flow.h"
#include "flow/replay_session.h"
#include "frontend/menu_ids.h"
#include "input/vgamepad.h"

namespace {

int32_t idle_steps;
size_t next_demo;  // the demos take turns

// The shipped demos, in name order, then the hall of fame's replays.
std::vector<std::string> demo_files()
{
    std::vector<std::string> files;
    const std::string folder = mwk_path_join(mwk_path(MWK_FILE_DATA), "replays");
    if (DIR *dir = opendir(folder.c_str())) {
        while (const dirent *e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name.size() > 7 && name.compare(name.size() - 7, 7, ".replay") == 0)
                files.push_back(mwk_path_join(folder, name));
        }
        closedir(dir);
    }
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
        std::string why;
        if (!replay_session_watch(path, 1, why))
            continue;  // refused (and logged): the next one
        replay_session_set_return(from_state, MENU_MAIN);
        replay_session_start_game();
        return 1;
    }
    return 0;
}
