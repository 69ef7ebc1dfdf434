// What the soak checks besides the drivers' own expectations: the files the
// game leaves, the sanitizers' reports and the growth of resident memory.
#include <allegro.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/settings.h"
#include "hiscore/hiscore.h"
#include "soak.h"

namespace fs = std::filesystem;

namespace {

// Runs `what` with the scratch tree as working directory, where the game's
// readers find user/ as the game does.
template <typename What>
bool in_scratch(const soak_session &s, What what)
{
    char old[4096];
    if (!getcwd(old, sizeof old) || chdir(s.box.dir().c_str()) != 0)
        return false;
    const bool ok = what();
    return chdir(old) == 0 && ok;
}

// The settings file loads, and every value in it is one the game keeps as
// it is (validation corrects nothing).
bool settings_valid()
{
    if (!fs::is_regular_file("user/kestrix.cfg"))
        return false;
    mwk_settings *loaded = mwk_settings_load();
    if (!loaded)
        return false;
    mwk_settings checked = *loaded;
    const mwk_desktop desktop{1, 1024, 768, 24};
    mwk_settings_validate(&checked, &desktop);
    const bool same = std::memcmp(&checked, loaded, sizeof checked) == 0;
    std::free(loaded);
    return same;
}

bool hiscore_valid()
{
    return fs::is_regular_file("user/hiscore.dat") && hiscore_read() == 1;
}

}  // namespace

void soak_check_files(soak_session &s)
{
    static bool allegro = install_allegro(SYSTEM_NONE, &errno, atexit) == 0;
    const std::string run = "run " + std::to_string(s.runs) + ": ";
    for (const std::string &line : kx::lines_of(s.box.log()))
        if (line.rfind("1: ", 0) == 0 || line.rfind("2: ", 0) == 0)
            s.failures.push_back(run + "error in the log: " + line);
    if (!allegro || !in_scratch(s, settings_valid))
        s.failures.push_back(run + "user/kestrix.cfg does not read back valid");
    if (!in_scratch(s, hiscore_valid))
        s.failures.push_back(run + "user/hiscore.dat does not read back valid");
}
