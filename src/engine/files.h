// Replacing the player's files (settings, hall of fame) whole and in place.
#pragma once

#include <functional>
#include <string>

// The file a path stands for: symbolic links followed to their target (which
// need not exist yet). "" when the links go round in a loop.
std::string mwk_file_target(const char *path);

// An existing file the player has made read-only: one without any write
// permission bit (which holds for root too, who may write anything), or one
// this process may not write.
int mwk_file_read_only(const char *path);

// Replaces the file at `path`, through a symbolic link at its target, with
// what `write` puts into the temporary file beside it (the name with ".new"
// added): the old file stays whole until the new one is complete and on the
// disk. `write` returns false when the temporary file is not as it should
// be. 0, and the old file untouched, when it is read-only, is no regular
// file (a device, a FIFO, a folder) or anything fails.
int mwk_file_replace(const char *path, const std::function<bool(const char *temporary)> &write);
