// Settings: the record, the configuration file kestrix.cfg, validation and
// the video mode with its OpenGL state.
#pragma once

#include <cstdint>

enum { MWK_CONTROL_COUNT = 10 };

// A controller button of the [Gamepad] section: 0 .. MWK_PAD_INPUTS - 1
// (the names are the input layer's, input/pad_buttons.h), or MWK_PAD_NONE.
enum : int32_t { MWK_PAD_INPUTS = 23, MWK_PAD_NONE = -1 };

struct mwk_settings {
    int32_t width;
    int32_t height;
    int32_t depth;
    int32_t fullscreen;
    int32_t music;
    int32_t sfx;
    int32_t detail;
    int32_t aggressive_task;
    int32_t resource_flushing;
    int32_t statistics;
    int32_t controls[MWK_CONTROL_COUNT];  // Up, Down, Left, Right, RotLeft, RotRight, Ok, Cancel, CamLeft, CamRight
    int32_t block_symbols;                // 1: a symbol on each block kind, so kinds differ by more than colour
    int32_t language;                     // MWK_LANGUAGE_*: the language of the screens
    int32_t pad[MWK_CONTROL_COUNT];       // the controller button of each control, in the order of controls
};

// The values of System/Language as the file holds them, indexed by the
// record's `language`: the system's language (as gettext reads LANGUAGE,
// LC_ALL, LC_MESSAGES and LANG), then the game's languages.
enum { MWK_LANGUAGE_SYSTEM = 0, MWK_LANGUAGE_ENGLISH = 1, MWK_LANGUAGE_COUNT = 7 };
extern const char *const mwk_language_codes[MWK_LANGUAGE_COUNT];

// AggressiveTask is also written by the display-switch callbacks on Allegro's
// thread while the main loop reads it: every access goes through these two,
// which read and write the one field whole. The record itself stays a plain
// copyable struct.
inline int32_t mwk_settings_task(const mwk_settings *s)
{
    return __atomic_load_n(&s->aggressive_task, __ATOMIC_ACQUIRE);
}
inline void mwk_settings_set_task(mwk_settings *s, int32_t value)
{
    __atomic_store_n(&s->aggressive_task, value, __ATOMIC_RELEASE);
}

// Configuration file.
mwk_settings *mwk_settings_load();
void mwk_settings_save(const mwk_settings *record);
void mwk_settings_copy(const mwk_settings *from, mwk_settings *to);
void mwk_settings_defaults(mwk_settings *record);

// What the desktop offers; ok is 0 when its size could not be read.
struct mwk_desktop {
    int ok;
    int width;
    int height;
    int depth;
};

// Brings every field into its range, logging each correction.
void mwk_settings_validate(mwk_settings *record, const mwk_desktop *desktop);
