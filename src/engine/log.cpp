#include "engine/log.h"

#include <allegro.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/display.h"
#include "engine/paths.h"
#include "engine/system.h"
#include "engine/util.h"

mwk_debugdata mwk_debugdata_inject(const char *first, const char *second, int line)
{
    mwk_debugdata d;
    std::snprintf(d.text2, sizeof d.text2, "%s", second ? second : "");
    std::snprintf(d.text1, sizeof d.text1, "%s", first ? first : "");
    d.line = line;
    return d;
}

namespace {

// Lines go to standard error while mwk_system.log is still `refused`: the
// log file that took a line no more, or none, when no file could be opened.
bool on_standard_error = false;
FILE *refused = nullptr;
std::string log_path;

bool falls_back() { return on_standard_error && mwk_system.log == refused; }

void write_line(int8_t level, const char *text)
{
    char line[MWK_LOG_TEXT_MAX];
    // snprintf cuts the whole line at 1023 characters; a cut line loses its newline.
    int n = std::snprintf(line, sizeof line, "%d: %s\n", level, text);
    if (n < 0)
        return;
    size_t len = static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1;
    if (mwk_system.log && !falls_back()) {
        // Through to the file at once: a game killed by a signal, a crash or
        // a power cut still leaves every line it logged.
        if (std::fwrite(line, 1, len, mwk_system.log) == len && std::fflush(mwk_system.log) == 0)
            return;
        // This line and every later one go on standard error, in order.
        mwk_log_fall_back(mwk_error_text(errno));
    }
    if (falls_back()) {
        std::fwrite(line, 1, len, stderr);
        std::fflush(stderr);
    }
}

// The log of one copy, emptied once it is this run's; NULL when another copy
// holds it (`taken`) or it cannot be opened.
FILE *open_copy(const std::string &path, bool *taken, std::string *why)
{
    *taken = false;
    // Opened without emptying it: the file may be another running copy's.
    // Not inherited by the message box's process, which would hold the lock.
    FILE *f = path.empty() ? nullptr : std::fopen(path.c_str(), "ae");
    if (!f) {
        *why = path.empty() ? "no folder is known for it" : mwk_error_text(errno);
        return nullptr;
    }
    // A file system without locks gives one log to all copies, as before.
    if (flock(fileno(f), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        std::fclose(f);
        *taken = true;
        return nullptr;
    }
    if (ftruncate(fileno(f), 0) != 0) {
        *why = mwk_error_text(errno);
        std::fclose(f);
        return nullptr;
    }
    return f;
}

}  // namespace

FILE *mwk_log_open(int *copy, std::string *why)
{
    for (int n = 1; n <= MWK_LOG_COPIES; ++n) {
        log_path = mwk_path_log_of_copy(n);
        bool taken = false;
        if (FILE *f = open_copy(log_path, &taken, why)) {
            *copy = n;
            return f;
        }
        if (!taken)
            return nullptr;
    }
    *why = "every log of a copy of the game is in use";
    return nullptr;
}

const std::string &mwk_log_path() { return log_path; }

void mwk_log_fall_back(const char *why)
{
    if (falls_back())
        return;
    on_standard_error = true;
    refused = mwk_system.log;
    std::fprintf(stderr, "0: %s cannot be written (%s), the log goes on here\n",
                 log_path.empty() ? "kestrix.log" : log_path.c_str(), why);
}

void mwk_log_close()
{
    if (mwk_system.log || falls_back()) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Subsystem %d deinitialized successfully", MWK_SUBSYS_LOG);
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Logging facilities deinitializing, have a happy day!");
    }
    if (mwk_system.log)
        std::fclose(mwk_system.log);
    mwk_system.log = nullptr;
    on_standard_error = false;
    refused = nullptr;
}

void mwk_log(int8_t level, mwk_debugdata, const char *format, ...)
{
    char text[MWK_LOG_TEXT_MAX];
    va_list args;
    va_start(args, format);
    uvszprintf(text, sizeof text, format, args);
    va_end(args);

    write_line(level, text);
    if (level != MWK_LOG_INFO && mwk_system_subsys(MWK_SUBSYS_CORE))
        mwk_message(text);
    if (level == MWK_LOG_FATAL) {
        mwk_log(MWK_LOG_ERROR, MWK_NODEBUG, "Fatal error encountered, program termination necessary");
        // Before the core is up no box can be shown: say it on standard error
        // so that a start without a display does not end in silence.
        if (!mwk_system_subsys(MWK_SUBSYS_CORE))
            std::fprintf(stderr, "%s\n", text);
        mwk_system_exit(1);
    }
}

void mwk_sysinfo()
{
    time_t now = std::time(nullptr);
    // asctime's text ends in a newline of its own, hence the empty line after it.
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Launched in %s", std::asctime(std::localtime(&now)));
    check_cpu();
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%d|%d|%d|%d|%d|%d|%d|%d|%s|%d|%d|%d", ALLEGRO_DATE,
            ALLEGRO_WIP_VERSION, ALLEGRO_SUB_VERSION, ALLEGRO_VERSION, os_type, os_version,
            os_revision, os_multitasking, cpu_vendor, cpu_family, cpu_model, cpu_capabilities);
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%d|%d|%d", 0, 2, 0);
}
