// Reading and setting aside the files of the progress service, the hall of
// fame's way: only a regular file is read, never waited on; one that is
// damaged is moved to NAME.bad before any save can take its place.
#pragma once

#include <cstddef>
#include <string>

#include "engine/files.h"

// The text of the file at `path` (at most `limit` bytes). MWK_FILE_READ with
// `text`; MWK_FILE_MISSING for no file; otherwise the file was not read and
// the log says why, naming it as `what` ("Progress file", "Kept game"): one
// that is no regular file or cannot be opened stays where it is, one too
// long is set aside.
mwk_file_read_result progress_file_read(const std::string &path, const char *what, size_t limit,
                                        std::string &text);
// A file that holds no record of this game: moved aside, with a line in the
// log saying `why`.
void progress_file_refuse(const std::string &path, const char *what, const std::string &why);
