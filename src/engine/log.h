// The one diagnostics channel: numbered-level lines in kestrix.log, message
// boxes for errors and the fatal end of the program.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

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

// How many copies of the game running at once in one user folder get a log
// of their own.
enum { MWK_LOG_COPIES = 9 };

// Opens this run's log for appending, emptied: kestrix.log in the log
// folder, or, while another copy of the game runs and holds that one (an
// advisory lock, held as long as the file is open), the first free of
// kestrix-2.log ... kestrix-9.log. The copy's number in `copy`. NULL, with
// `why`, when none can be written.
FILE *mwk_log_open(int *copy, std::string *why);
// The path of the log file opened last.
const std::string &mwk_log_path();
// From now until mwk_log_close, lines the log file does not take go to
// standard error: there is no file (`why` says why), or a line could not be
// written to it (a full disk). The first line there says so.
void mwk_log_fall_back(const char *why);
// The last two lines, "Subsystem 0 deinitialized successfully" and the
// farewell, then the file closed; later lines are dropped.
void mwk_log_close();

// Every call site in the game passes an empty record.
#define MWK_NODEBUG mwk_debugdata_inject("", "", 0)
