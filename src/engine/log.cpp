#include "engine/log.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/display.h"
#include "engine/system.h"

mwk_debugdata mwk_debugdata_inject(const char *first, const char *second, int line)
{
    mwk_debugdata d;
    std::snprintf(d.text2, sizeof d.text2, "%s", second ? second : "");
    std::snprintf(d.text1, sizeof d.text1, "%s", first ? first : "");
    d.line = line;
    return d;
}

static void write_line(int8_t level, const char *text)
{
    if (!mwk_system.log)
        return;
    char line[MWK_LOG_TEXT_MAX];
    // snprintf cuts the whole line at 1023 characters; a cut line loses its newline.
    int n = std::snprintf(line, sizeof line, "%d: %s\n", level, text);
    if (n < 0)
        return;
    size_t len = static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1;
    std::fwrite(line, 1, len, mwk_system.log);
    // Through to the file at once: a game killed by a signal, a crash or a
    // power cut still leaves every line it logged.
    std::fflush(mwk_system.log);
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
