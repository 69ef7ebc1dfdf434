// The language of the screens: gettext's catalogues of the text domain
// "kestrix", looked up at run time. Every text a player reads is marked in
// the code with lang_tr (looked up where it stands) or LANG_N (a table's
// entry, looked up where it is shown); po/kestrix.pot is extracted from
// those marks. The log, the usage text and the settings file stay English,
// and so do numbers: only LC_MESSAGES is ever set, never LC_NUMERIC.
#pragma once

#include <cstdint>
#include <string>

// Marks a text for the catalogues without looking it up: an entry of a
// table whose drawing calls lang_tr.
#define LANG_N(text) (text)

// The translation of `english` in the language of the screens, or `english`
// itself (the same pointer) where there is none: English, a language without
// a catalogue, a catalogue without that text, or a translation that is not
// valid UTF-8 or would be read differently as a format (its conversions
// differ from the English text's). The compiler checks a format's
// arguments against the English text.
const char *lang_tr(const char *english) __attribute__((format_arg(1)));
std::string lang_tr(const std::string &english);

// Binds the text domain to the folder of the catalogues (`folder`/LL/
// LC_MESSAGES/kestrix.mo) and keeps the environment's language variables as
// the system's language. Until then every text is English.
void lang_setup(const std::string &folder);

// Speaks language `choice` (MWK_LANGUAGE_*) from now on: the system's
// language, or one of the game's. Logged when the language changes.
void lang_apply(int32_t choice);

// English for the rest of the run, whatever was chosen: the screens cannot
// draw the other languages' letters. `why` goes to the log.
void lang_force_english(const char *why);

// The catalogue in use, by its Language header ("de", "pt_BR"), or "" for
// English. Changes only in lang_apply and lang_force_english.
const std::string &lang_current();
// Counts the changes of the language, so that what depends on it (the glyphs
// drawn, the texts laid out) can follow.
uint32_t lang_generation();

// What the visuals screen calls a choice of MWK_LANGUAGE_*: "SYSTEM" in
// the language spoken, each language by its own name ("DEUTSCH").
const char *lang_choice_name(int32_t choice);

// The language list gettext would read from these variables: LANGUAGE,
// unless the locale (the first set of LC_ALL, LC_MESSAGES and LANG) is "C"
// or "POSIX" or none is set, where it is English ("").
std::string lang_system_list(const char *language, const char *lc_all, const char *lc_messages,
                             const char *lang);

// Whether two printf formats take the same conversions in the same order.
bool lang_same_conversions(const char *a, const char *b);
