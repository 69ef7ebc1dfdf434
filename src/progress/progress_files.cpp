/*
 * Reads a file of the progress service and puts into the log why one was not taken. A file that is
 * too long goes on to progress_file_refuse(), which callers also use for text that does not parse.
 */
#include "progress/progress_files.h"

#include "engine/log.h"
#include "engine/paths.h"

mwk_file_read_result progress_file_read(const std::string &path, const char *what, size_t limit,
                                        std::string &text)
{
    const mwk_file_read_result got = mwk_file_read_regular(path.c_str(), limit, text);
    switch (got) {
    // A missing file is ordinary, as on a first start, so it gets no log line.
    case MWK_FILE_READ:
    case MWK_FILE_MISSING:
        break;
    case MWK_FILE_NOT_REGULAR:
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s %s is not a regular file, not read", what, path.c_str());
        break;
    case MWK_FILE_UNOPENABLE:
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s %s cannot be opened, not read", what, path.c_str());
        break;
    // No log call here, as the refusal writes its own. The shift turns bytes into KiB: 65536 gives
    // 64.
    case MWK_FILE_TOO_LONG:
        progress_file_refuse(path, what, "longer than " + std::to_string(limit >> 10) + " KiB");
        break;
    case MWK_FILE_UNREADABLE:
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s %s cannot be read, not read", what, path.c_str());
        break;
    }
    return got;
}

void progress_file_refuse(const std::string &path, const char *what, const std::string &why)
{
    if (mwk_file_set_aside(path))
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s %s is damaged (%s), moved to %s", what, path.c_str(), why.c_str(),
                mwk_path_damaged(path).c_str());
    else
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s %s is damaged (%s), left in place", what, path.c_str(), why.c_str());
}
