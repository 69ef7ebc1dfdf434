// The one diagnostics channel: numbered-level lines in kestrix.log, message
// boxes for errors and the fatal end of the program.
#pragma once

#include <cstdint>

enum : int8_t {
    MWK_LOG_INFO = 0,   // log file only
    MWK_LOG_ERROR = 1,  // log file and a message box once the core is up
    MWK_LOG_FATAL = 2,  // as an error, then the program ends with status 1
};

struct mwk_debugdata {
    char text2[128];
    char text1[128];
    int32_t line;
};

enum { MWK_LOG_TEXT_MAX = 1024 };  // message and line buffers, 1023 characters at most

mwk_debugdata mwk_debugdata_inject(const char *first, const char *second, int line);
void mwk_log(int8_t level, mwk_debugdata debug, const char *format, ...);
void mwk_sysinfo();

// Every call site in the game passes an empty record.
#define MWK_NODEBUG mwk_debugdata_inject("", "", 0)
