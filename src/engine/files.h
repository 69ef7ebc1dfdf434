// Writing the player's files (settings, hall of fame, replays) whole, in
// place, beside other copies of the game that write the same files.
#pragma once

#include <string>

// The file a path stands for: symbolic links followed to their target (which
// need not exist yet). "" when the links go round in a loop.
std::string mwk_file_target(const char *path);

// An existing file the player has made read-only: one without any write
// permission bit (which holds for root too, who may write anything), or one
// this process may not write.
int mwk_file_read_only(const char *path);

// Replaces the file at `path`, through a symbolic link at its target, with
// `bytes`. They go to a temporary file of this process's own beside it
// (engine/paths.h names it), reach the disk, and only then are renamed over
// the old file: the old file stays whole until the new one is complete, and
// two copies of the game saving at once never write into one file. 0, with
// the old file untouched and `why` (when given) saying why, when it is
// read-only, is no regular file (a device, a FIFO, a folder) or a call fails
// (then `why` is that call's strerror).
int mwk_file_replace(const char *path, const std::string &bytes, std::string *why = nullptr);

// Makes a new file at `path` holding `bytes`, written as mwk_file_replace
// writes. It never replaces a file: 2 when the name is taken (by a file
// another copy of the game made a moment ago, say), 1 when made, 0 with
// `why` when it could not be.
int mwk_file_create(const char *path, const std::string &bytes, std::string *why = nullptr);

// An advisory lock (flock) on the folder that holds `path`, for a
// read-change-write of a file in it that other copies of the game do too.
// The folder is locked rather than the file, which each save replaces with
// a new one. Waits up to MWK_FILE_LOCK_WAIT_MS for a copy that holds it; the
// lock's descriptor, or -1 when it could not be had (no folder, a file
// system without locks, a copy that does not let go).
enum { MWK_FILE_LOCK_WAIT_MS = 5000 };
int mwk_file_lock_folder(const char *path);
// Lets go of a lock of mwk_file_lock_folder (-1 is no lock).
void mwk_file_unlock(int lock);
