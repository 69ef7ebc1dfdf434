#include "lang/lang.h"

#include <libintl.h>
#include <locale.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/util.h"

// glibc's count of catalogue changes: raising it makes gettext look up every
// text again after the language variables changed.
extern "C" int _nl_msg_cat_cntr;

namespace {

const char DOMAIN[] = "kestrix";

struct lang_record {
    bool bound = false;
    bool forced_english = false;
    std::string system_list;  // the language list of the environment at start
    std::string current;      // the Language header of the catalogue in use
    uint32_t generation = 0;
};
lang_record lang;

const char *variable(const char *name)
{
    const char *value = getenv(name);
    return value && *value ? value : nullptr;
}

// The Language field of the header of the catalogue gettext uses now.
std::string catalogue_language()
{
    const char *header = dgettext(DOMAIN, "");
    if (!header || !*header)
        return "";
    const char *field = std::strstr(header, "Language: ");
    if (!field)
        return "";
    field += std::strlen("Language: ");
    const size_t n = std::strcspn(field, "\n");
    return std::string(field, n);
}

// gettext reads LANGUAGE only where the messages' locale is not "C"; the
// built-in C.UTF-8 of glibc leaves every other text of the program (and its
// numbers) as in "C".
void speak(const std::string &list)
{
    if (list.empty()) {
        setenv("LANGUAGE", "en", 1);
        setlocale(LC_MESSAGES, "C");
    } else {
        setenv("LANGUAGE", list.c_str(), 1);
        if (!setlocale(LC_MESSAGES, "C.UTF-8"))
            mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Unable to set the locale C.UTF-8 for the messages, the screens stay English");
    }
    ++_nl_msg_cat_cntr;
    lang.current = catalogue_language();
    ++lang.generation;
}

}  // namespace

std::string lang_system_list(const char *language, const char *lc_all, const char *lc_messages,
                             const char *lang_variable)
{
    const char *locale = lc_all && *lc_all ? lc_all
                         : lc_messages && *lc_messages ? lc_messages
                                                       : lang_variable;
    if (!locale || !*locale || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0)
        return "";
    return language && *language ? language : locale;
}

void lang_setup(const std::string &folder)
{
    lang.system_list = lang_system_list(variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"),
                                        variable("LANG"));
    // The catalogue's name of the folder, absolute: gettext looks it up
    // again at every change of language.
    char *absolute = realpath(folder.c_str(), nullptr);
    const std::string where = absolute ? absolute : folder;
    free(absolute);
    lang.bound = bindtextdomain(DOMAIN, where.c_str()) && bind_textdomain_codeset(DOMAIN, "UTF-8");
    if (!lang.bound)
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Unable to use the translations in %s, the screens stay English",
                where.c_str());
}

void lang_apply(int32_t choice)
{
    if (!lang.bound || lang.forced_english)
        return;
    const std::string before = lang.current;
    if (choice == MWK_LANGUAGE_ENGLISH)
        speak("");
    else if (choice > MWK_LANGUAGE_ENGLISH && choice < MWK_LANGUAGE_COUNT)
        speak(mwk_language_codes[choice]);
    else
        speak(lang.system_list);
    if (lang.current != before)
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Language: %s", lang.current.empty() ? "English" : lang.current.c_str());
}

void lang_force_english(const char *why)
{
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s, the screens stay English", why);
    lang.forced_english = true;
    if (lang.bound)
        speak("");
}

const char *lang_choice_name(int32_t choice)
{
    // In the order of mwk_language_codes; every language by its own name.
    static const char *const names[MWK_LANGUAGE_COUNT] = {
        LANG_N("SYSTEM"), "ENGLISH", "DEUTSCH", "FRANÇAIS", "ESPAÑOL", "PORTUGUÊS (BRASIL)", "РУССКИЙ",
    };
    if (choice <= MWK_LANGUAGE_SYSTEM || choice >= MWK_LANGUAGE_COUNT)
        return lang_tr(names[MWK_LANGUAGE_SYSTEM]);
    return names[choice];
}

const std::string &lang_current() { return lang.current; }
uint32_t lang_generation() { return lang.generation; }

namespace {

// The conversions of a printf format, each as its length modifiers and its
// letter ("d", "lld", "s"); "%%" takes none.
std::string conversions(const char *format)
{
    std::string out;
    for (const char *p = format; *p; p++) {
        if (*p != '%')
            continue;
        p++;
        if (*p == '%')
            continue;
        while (*p && std::strchr("-+ #0'123456789.*$", *p)) {
            if (*p == '*')
                out += '*';
            p++;
        }
        while (*p && std::strchr("hlLqjzt", *p))
            out += *p++;
        if (!*p)
            break;
        out += *p;
        out += ',';
    }
    return out;
}

}  // namespace

bool lang_same_conversions(const char *a, const char *b) { return conversions(a) == conversions(b); }

const char *lang_tr(const char *english)
{
    if (!english || !*english || !lang.bound || lang.current.empty())
        return english;
    const char *text = dgettext(DOMAIN, english);
    if (!text || text == english)
        return english;
    // A catalogue is a file like any other: one that would hang the text
    // routines or read the wrong arguments shows the English text instead.
    if (!mwk_utf8_valid(text) ||
        ((std::strchr(english, '%') || std::strchr(text, '%')) && !lang_same_conversions(english, text)))
        return english;
    return text;
}

std::string lang_tr(const std::string &english)
{
    const char *text = lang_tr(english.c_str());
    return text == english.c_str() ? english : std::string(text);
}
