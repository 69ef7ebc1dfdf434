// Reading kestrix.cfg through Allegro's configuration functions, and writing
// it whole in the same form.
#include <allegro.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/settings.h"
#include "engine/system.h"
#include "engine/util.h"

const char *const mwk_language_codes[MWK_LANGUAGE_COUNT] = {"system", "en", "de", "fr", "es", "pt_BR", "ru"};

namespace {

struct setting_key {
    const char *section;
    const char *key;
    size_t offset;
    int32_t fallback;
    // A value kept as one of these words (the field is its index), or nullptr
    // for a number.
    const char *const *words = nullptr;
    int32_t word_count = 0;
};

#define FIELD(f) offsetof(mwk_settings, f)
#define CONTROL(i) (offsetof(mwk_settings, controls) + (i) * sizeof(int32_t))
#define PAD(i) (offsetof(mwk_settings, pad) + (i) * sizeof(int32_t))

// Read and written in this order, so a new file has Video, Audio, System,
// Controls and Gamepad in that order.
const setting_key KEYS[] = {
    {"Video", "Depth", FIELD(depth), -1},
    {"Video", "Width", FIELD(width), -1},
    {"Video", "Height", FIELD(height), -1},
    {"Video", "Fullscreen", FIELD(fullscreen), 1},
    {"Video", "Detail", FIELD(detail), 1},
    {"Video", "BlockSymbols", FIELD(block_symbols), 0},
    {"Audio", "Music", FIELD(music), 255},
    {"Audio", "Sfx", FIELD(sfx), 255},
    {"System", "AggressiveTask", FIELD(aggressive_task), 2},
    {"System", "ResourceFlushing", FIELD(resource_flushing), 1},
    {"System", "Statistics", FIELD(statistics), 0},
    {"System", "Language", FIELD(language), MWK_LANGUAGE_SYSTEM, mwk_language_codes, MWK_LANGUAGE_COUNT},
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
    // D-pad, shoulders, A, B and the triggers (input/pad_buttons.h).
    {"Gamepad", "Up", PAD(0), 11},
    {"Gamepad", "Down", PAD(1), 12},
    {"Gamepad", "Left", PAD(2), 13},
    {"Gamepad", "Right", PAD(3), 14},
    {"Gamepad", "RotLeft", PAD(4), 9},
    {"Gamepad", "RotRight", PAD(5), 10},
    {"Gamepad", "Ok", PAD(6), 0},
    {"Gamepad", "Cancel", PAD(7), 1},
    {"Gamepad", "CamLeft", PAD(8), 21},
    {"Gamepad", "CamRight", PAD(9), 22},
};

int32_t &field_of(mwk_settings *record, const setting_key &k)
{
    return *reinterpret_cast<int32_t *>(reinterpret_cast<char *>(record) + k.offset);
}

// A word-valued key: the index of its word (any case), or the fallback with a
// line in the log for a word it does not take.
int32_t read_word(const setting_key &k)
{
    const char *text = get_config_string(k.section, k.key, nullptr);
    if (!text)
        return k.fallback;
    for (int32_t i = 0; i < k.word_count; i++)
        if (strcasecmp(text, k.words[i]) == 0)
            return i;
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Invalid %s setting, reverting to %s (%.40s)", k.key,
            k.words[k.fallback], text);
    return k.fallback;
}

// A real settings file is well under a kilobyte; a larger one is not read.
const long SETTINGS_SIZE_LIMIT = 1L << 20;

enum class settings_text { read, missing, not_a_file, too_large };

// The text of a regular file up to the limit. A device, a folder or a FIFO
// is no settings file (reading one could block or never end).
settings_text read_settings_text(const std::string &path, std::string *text)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return settings_text::missing;
    if (!S_ISREG(st.st_mode))
        return settings_text::not_a_file;
    if (st.st_size > SETTINGS_SIZE_LIMIT)
        return settings_text::too_large;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return settings_text::missing;  // unreadable: the defaults, as for no file
    text->resize(static_cast<size_t>(SETTINGS_SIZE_LIMIT) + 1);
    const size_t got = std::fread(&(*text)[0], 1, text->size(), f);
    std::fclose(f);
    text->resize(got);
    return got > static_cast<size_t>(SETTINGS_SIZE_LIMIT) ? settings_text::too_large : settings_text::read;
}

// The text of the settings file, or "" (the defaults) with a line in the log
// when there is no settings file to read. A file too large to be one is
// moved aside first, as an unreadable hall of fame is: the save at the end
// must not take the player's file, whatever it holds.
std::string settings_file_text(const std::string &path)
{
    std::string text;
    switch (read_settings_text(path, &text)) {
    case settings_text::read:
    case settings_text::missing:
        return text;
    case settings_text::not_a_file:
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s is not a file, the default settings are used", path.c_str());
        return "";
    case settings_text::too_large: {
        const std::string bad = mwk_path_damaged(path);
        if (std::rename(path.c_str(), bad.c_str()) == 0)
            mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s is larger than 1 MiB, moved to %s; the default settings are used",
                    path.c_str(), bad.c_str());
        else
            mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s is larger than 1 MiB, the default settings are used", path.c_str());
        return "";
    }
    }
    return "";
}

void use_config_file()
{
    // Another loader may have left a packfile password set; the file is plain text.
    packfile_password(nullptr);
    std::string text = settings_file_text(mwk_path(MWK_FILE_SETTINGS));
    // Every key and value of the game is ASCII, so any other byte can only
    // be part of a player's comment or of junk.
    mwk_text_make_ascii(text.data(), text.size());
    set_config_data(text.data(), static_cast<int>(text.size()));
}

// AggressiveTask is read whole: a display-switch callback may write it.
int32_t saved_value(const mwk_settings *record, const setting_key &k)
{
    if (k.offset == FIELD(aggressive_task))
        return mwk_settings_task(record);
    return *reinterpret_cast<const int32_t *>(reinterpret_cast<const char *>(record) + k.offset);
}

// Allegro's own form: every section once, in the order of KEYS, a blank line
// between sections, "key = value" with decimal values.
std::string config_text(const mwk_settings *record)
{
    std::string text;
    const char *section = nullptr;
    for (const setting_key &k : KEYS) {
        if (!section || std::strcmp(section, k.section) != 0) {
            text += section ? "\n[" : "[";
            text += k.section;
            text += "]\n";
            section = k.section;
        }
        const int32_t value = saved_value(record, k);
        const bool word = k.words && value >= 0 && value < k.word_count;
        text += std::string(k.key) + " = " + (word ? std::string(k.words[value]) : std::to_string(value)) + "\n";
    }
    return text;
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
        field_of(record, k) = k.words ? read_word(k) : get_config_int(k.section, k.key, k.fallback);
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Settings loaded");
    return record;
}

void mwk_settings_save(const mwk_settings *record)
{
    if (!record) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Invalid configuration given for saving");
        return;
    }
    // The file is written anew: Allegro's writer adds a missing key at the end
    // of its section, and in a hand-edited file without blank lines between
    // sections that is inside the last one, where the next start cannot find
    // it. Comments and keys of the player's own are not kept.
    // Of two copies of the game, the last to save wins, as the player expects
    // of the last window closed.
    const std::string path = mwk_path(MWK_FILE_SETTINGS);
    std::string why;
    if (mwk_file_replace(path.c_str(), config_text(record), &why))
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Settings saved");
    else
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Unable to save settings to %s: %s", path.c_str(), why.c_str());
}

void mwk_settings_copy(const mwk_settings *from, mwk_settings *to)
{
    if (from && to)
        *to = *from;
}
