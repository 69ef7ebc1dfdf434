#include "engine/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/log.h"
#include "engine/system.h"

mwk_paths_record mwk_paths;

namespace {

// The name of each file in its folder, in the order of mwk_file.
const char *const FILE_NAMES[] = {"", "system.dat", "level.dat", "music", "sfx",
                                  "kestrix.cfg", "kestrix.log", "hiscore.dat",
                                  "gamecontrollerdb.txt", "progress.txt", "kept-game.txt"};

// What marks a source tree: its data folder holds the resource file.
const char SOURCE_TREE_MARK[] = "data/system.dat";
// The game's own folder inside each XDG folder.
const char GAME_FOLDER[] = "kestrix";

bool absolute(const std::string &path) { return !path.empty() && path[0] == '/'; }

bool is_folder(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

// The game's folder in an XDG folder: the variable's when it is an absolute
// path, else the default below the home folder; "" when neither is known.
std::string xdg_folder(const std::string &value, const std::string &home, const char *below_home)
{
    if (absolute(value))
        return mwk_path_join(value, GAME_FOLDER);
    if (absolute(home))
        return mwk_path_join(mwk_path_join(home, below_home), GAME_FOLDER);
    return "";
}

// mkdir -p: each missing folder along the path is made with `mode` (less
// the umask); folders that exist keep their permissions. True when the path
// is a folder in the end, whoever made it.
bool make_folder(const std::string &path, mode_t mode)
{
    if (path.empty())
        return false;
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (!is_folder(part))
            mkdir(part.c_str(), mode);  // a failure shows in the last test
        if (slash == std::string::npos)
            break;
    }
    return is_folder(path);
}

const std::string &folder_of(mwk_file file)
{
    switch (file) {
    case MWK_FILE_SETTINGS:
    case MWK_FILE_PAD_MAPPINGS: return mwk_paths.settings;
    case MWK_FILE_LOG: return mwk_paths.log;
    case MWK_FILE_HISCORE:
    case MWK_FILE_PROGRESS:
    case MWK_FILE_KEPT_GAME: return mwk_paths.scores;
    default: return mwk_paths.data;
    }
}

}  // namespace

mwk_paths_record mwk_paths_plan(const mwk_paths_env &env)
{
    mwk_paths_record paths;
    if (env.source_tree)
        return paths;
    const std::string &home = absolute(env.home) ? env.home : env.account_home;
    paths.installed = 1;
    paths.data = env.datadir;
    paths.locale = env.localedir;
    paths.settings = xdg_folder(env.config_home, home, ".config");
    paths.log = xdg_folder(env.state_home, home, ".local/state");
    paths.scores = xdg_folder(env.data_home, home, ".local/share");
    paths.blocks = paths.scores;
    return paths;
}

mwk_paths_env mwk_paths_environment()
{
    mwk_paths_env env;
    struct stat st;
    env.source_tree = stat(SOURCE_TREE_MARK, &st) == 0 && !S_ISDIR(st.st_mode);
    env.home = variable("HOME");
    if (const passwd *account = getpwuid(getuid()))
        env.account_home = account->pw_dir ? account->pw_dir : "";
    env.config_home = variable("XDG_CONFIG_HOME");
    env.data_home = variable("XDG_DATA_HOME");
    env.state_home = variable("XDG_STATE_HOME");
    env.datadir = mwk_paths_installed_datadir();
    env.localedir = mwk_paths_installed_localedir();
    return env;
}

std::vector<mwk_paths_unmade> mwk_paths_make_folders(mwk_paths_record &paths)
{
    // New XDG folders are the player's alone, as the XDG rules ask.
    const mode_t mode = paths.installed ? 0700 : 0755;
    std::vector<mwk_paths_unmade> unmade;
    const auto make = [&](std::string &folder, mwk_file file, bool to_working_directory) {
        if (make_folder(folder, mode))
            return;
        unmade.push_back({file, folder});
        if (to_working_directory)
            folder = ".";
    };
    make(paths.settings, MWK_FILE_SETTINGS, true);
    make(paths.log, MWK_FILE_LOG, true);
    make(paths.scores, MWK_FILE_HISCORE, false);
    return unmade;
}

std::vector<mwk_paths_unmade> mwk_paths_setup()
{
    mwk_paths = mwk_paths_plan(mwk_paths_environment());
    std::vector<mwk_paths_unmade> unmade = mwk_paths_make_folders(mwk_paths);
    std::snprintf(mwk_system.userdir, sizeof mwk_system.userdir, "%s", mwk_paths.settings.c_str());
    return unmade;
}

void mwk_paths_log_unmade(const std::vector<mwk_paths_unmade> &unmade)
{
    for (const mwk_paths_unmade &u : unmade) {
        const char *name = FILE_NAMES[u.file];
        const std::string folder =
            u.folder.empty() ? std::string("of ") + name + " (no home folder is known)" : u.folder;
        if (u.file == MWK_FILE_HISCORE)
            mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Unable to create the folder %s, the highscore list will not be saved",
                    folder.c_str());
        else
            mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Unable to create the folder %s, %s goes to the working directory",
                    folder.c_str(), name);
    }
}

std::string mwk_path(mwk_file file)
{
    if (file == MWK_FILE_DATA)
        return mwk_paths.data;
    const std::string &folder = folder_of(file);
    // A player's file without a known folder is nowhere: never read, never
    // written (the data folder always has a name).
    return folder.empty() ? "" : mwk_path_join(folder, FILE_NAMES[file]);
}

std::vector<std::string> mwk_path_block_pictures(int kind)
{
    const std::string name = "block" + std::to_string(kind) + ".tga";
    std::vector<std::string> pictures;
    if (!mwk_paths.blocks.empty())
        pictures.push_back(mwk_path_join(mwk_paths.blocks, name));
    pictures.push_back(mwk_path_join(mwk_paths.data, name));
    return pictures;
}

std::string mwk_path_join(const std::string &folder, const std::string &name)
{
    std::string joined = folder;
    while (joined.size() > 1 && joined.back() == '/')
        joined.pop_back();
    if (joined.empty())
        return name;
    if (joined.back() != '/')
        joined += '/';
    return joined + name;
}

std::string mwk_path_temporary(const std::string &path, int attempt)
{
    std::string name = path + ".new-" + std::to_string(getpid());
    if (attempt > 1)
        name += "-" + std::to_string(attempt);
    return name;
}

std::string mwk_path_log_of_copy(int copy)
{
    if (copy <= 1)
        return mwk_path(MWK_FILE_LOG);
    const std::string &folder = folder_of(MWK_FILE_LOG);
    return folder.empty() ? "" : mwk_path_join(folder, "kestrix-" + std::to_string(copy) + ".log");
}

std::string mwk_path_damaged(const std::string &path) { return path + ".bad"; }
