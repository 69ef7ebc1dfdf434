// Where every file of the game lies. Run from a source tree (the working
// directory holds data/system.dat) the game reads data/ and writes user/
// there; installed, it reads the data folder it was built for and keeps the
// player's files in the XDG folders of the user. Nothing else in the game
// puts a path together.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum mwk_file : uint8_t {
    MWK_FILE_DATA,      // the data folder itself
    MWK_FILE_SYSTEM,    // system.dat: the font and the three pictures
    MWK_FILE_LEVELS,    // level.dat
    MWK_FILE_MUSIC,     // folder of the music cues
    MWK_FILE_SFX,       // folder of the sound effects
    MWK_FILE_SETTINGS,  // kestrix.cfg
    MWK_FILE_LOG,       // kestrix.log
    MWK_FILE_HISCORE,   // hiscore.dat
    MWK_FILE_PAD_MAPPINGS,  // gamecontrollerdb.txt: the player's own controller mappings, beside kestrix.cfg
    MWK_FILE_PROGRESS,  // progress.txt: the levels reached and the bests, beside hiscore.dat
    MWK_FILE_KEPT_GAME, // kept-game.txt: a game left mid-level, to be continued
};

// The folders of one run. As the program starts, before mwk_paths_setup, it
// holds those of a source tree: paths relative to the working directory.
struct mwk_paths_record {
    uint8_t installed = 0;
    std::string data = "data";         // system.dat, level.dat, music/, sfx/, blockN.tga
    std::string settings = "./user";   // kestrix.cfg; "." when its folder cannot be made
    std::string log = "./user";        // kestrix.log; "." when its folder cannot be made
    std::string scores = "user";       // hiscore.dat, progress.txt, kept-game.txt, replays/; it
                                       // stays even when its folder cannot be made
    std::string blocks;                // the player's own block pictures, looked at first ("" none)
    std::string locale = "data/locale";  // the translations: LL/LC_MESSAGES/kestrix.mo
};

extern mwk_paths_record mwk_paths;

// Everything the choice depends on, as read from the process by
// mwk_paths_environment. A text is "" where the variable is unset.
struct mwk_paths_env {
    bool source_tree = false;   // the working directory holds data/system.dat
    std::string home;           // $HOME
    std::string account_home;   // the home folder the password database gives
    std::string config_home;    // $XDG_CONFIG_HOME
    std::string data_home;      // $XDG_DATA_HOME
    std::string state_home;     // $XDG_STATE_HOME
    std::string datadir;        // the data folder of an installed game, from the build
    std::string localedir;      // the translations of an installed game (PREFIX/share/locale)
};

// A folder of the player's files that could not be made.
struct mwk_paths_unmade {
    mwk_file file;       // MWK_FILE_SETTINGS, MWK_FILE_LOG or MWK_FILE_HISCORE
    std::string folder;  // "" when no home folder is known
};

// The folders for an environment, nothing made yet. An XDG variable that is
// empty or not an absolute path counts as unset; so does a HOME that is not
// an absolute path, and the password database's home folder stands in for it.
mwk_paths_record mwk_paths_plan(const mwk_paths_env &env);
// The data folder an installed game reads, fixed when the game was configured
// (PREFIX/share/games/kestrix).
const char *mwk_paths_installed_datadir();
// The folder of the translations an installed game reads (PREFIX/share/locale).
const char *mwk_paths_installed_localedir();
// This process's environment, its working directory and its build.
mwk_paths_env mwk_paths_environment();
// Makes the folders of the player's files where they are missing, with their
// parents (0700 in the XDG folders, 0755 for user/ as ever). Where the folder
// of the settings or of the log cannot be made, that file goes to the
// working directory ("."); the hall of fame keeps its place, where it then
// cannot be saved. Returns the folders that could not be made.
std::vector<mwk_paths_unmade> mwk_paths_make_folders(mwk_paths_record &paths);
// Sets up mwk_paths for this run (mode, folders made) and mirrors the folder
// of the settings in mwk_system.userdir.
std::vector<mwk_paths_unmade> mwk_paths_setup();
// One line in the log for each folder that could not be made.
void mwk_paths_log_unmade(const std::vector<mwk_paths_unmade> &unmade);

// The path of a file or folder of the game in this run.
std::string mwk_path(mwk_file file);
// The block picture of a kind (1 to 8), in the order to try: the player's own
// first, then the data folder's.
std::vector<std::string> mwk_path_block_pictures(int kind);
// `name` in `folder` ("." gives "./name", as the user directory always has).
std::string mwk_path_join(const std::string &folder, const std::string &name);
// The file a replacement of `path` is written to before it is renamed over
// it: a name of this process's own ("<path>.new-<pid>"), so that two copies
// of the game saving at once never write into one file. A name that is
// taken (left by a process of the same number that was killed) gives way
// to the next `attempt` ("<path>.new-<pid>-2", ...).
std::string mwk_path_temporary(const std::string &path, int attempt = 1);
// The log of the `copy`-th copy of the game that runs at once in one user
// folder: kestrix.log for the first, kestrix-2.log for the second, ...
std::string mwk_path_log_of_copy(int copy);
// Where an unreadable hall of fame at `path` is moved aside to.
std::string mwk_path_damaged(const std::string &path);
