// Reading and writing kestrix.cfg through Allegro's configuration functions.
#include <allegro.h>

#include <cstddef>
#include <cstdlib>

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/system.h"

namespace {

struct setting_key {
    const char *section;
    const char *key;
    size_t offset;
    int32_t fallback;
};

#define FIELD(f) offsetof(mwk_settings, f)
#define CONTROL(i) (offsetof(mwk_settings, controls) + (i) * sizeof(int32_t))

// Read and written in this order, so a new file has Video, Audio, System and
// Controls in that order.
const setting_key KEYS[] = {
    {"Video", "Depth", FIELD(depth), -1},
    {"Video", "Width", FIELD(width), -1},
    {"Video", "Height", FIELD(height), -1},
    {"Video", "Fullscreen", FIELD(fullscreen), 1},
    {"Video", "Detail", FIELD(detail), 1},
    {"Audio", "Music", FIELD(music), 255},
    {"Audio", "Sfx", FIELD(sfx), 255},
    {"System", "AggressiveTask", FIELD(aggressive_task), 2},
    {"System", "ResourceFlushing", FIELD(resource_flushing), 1},
    {"System", "Statistics", FIELD(statistics), 0},
    {"Controls", "Up", CONTROL(0), 0x10000054},
    {"Controls", "Down", CONTROL(1), 0x10000055},
    {"Controls", "Left", CONTROL(2), 0x10000052},
    {"Controls", "Right", CONTROL(3), 0x10000053},
    {"Controls", "RotLeft", CONTROL(4), 0x10000011},
    {"Controls", "RotRight", CONTROL(5), 0x10000005},
    {"Controls", "Ok", CONTROL(6), 0x1000004B},
    {"Controls", "Cancel", CONTROL(7), 0x1000003B},
    {"Controls", "CamLeft", CONTROL(8), 0x10000001},
    {"Controls", "CamRight", CONTROL(9), 0x10000004},
};

int32_t &field_of(mwk_settings *record, const setting_key &k)
{
    return *reinterpret_cast<int32_t *>(reinterpret_cast<char *>(record) + k.offset);
}

void use_config_file()
{
    // Another loader may have left a packfile password set; the file is plain text.
    packfile_password(nullptr);
    set_config_file(mwk_system_filename("kestrix.cfg", 0));
}

}  // namespace

void mwk_settings_defaults(mwk_settings *record)
{
    for (const setting_key &k : KEYS)
        field_of(record, k) = k.fallback;
}

mwk_settings *mwk_settings_load()
{
    mwk_settings *record = static_cast<mwk_settings *>(std::calloc(1, sizeof(mwk_settings)));
    if (!record) {
        mwk_log(MWK_LOG_FATAL, MWK_NODEBUG, "Not enough memory to load settings");
        return nullptr;
    }
    use_config_file();
    for (const setting_key &k : KEYS)
        field_of(record, k) = get_config_int(k.section, k.key, k.fallback);
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Settings loaded");
    return record;
}

void mwk_settings_save(const mwk_settings *record)
{
    if (!record) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Invalid configuration given for saving");
        return;
    }
    use_config_file();
    mwk_settings copy = *record;
    mwk_settings_set_task(&copy, mwk_settings_task(record));
    for (const setting_key &k : KEYS)
        set_config_int(k.section, k.key, field_of(&copy, k));
    // Allegro writes the file when the configuration is replaced or at allegro_exit.
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Settings saved");
}

void mwk_settings_copy(const mwk_settings *from, mwk_settings *to)
{
    if (from && to)
        *to = *from;
}
