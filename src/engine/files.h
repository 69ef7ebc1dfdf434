// Writing the player's files (settings, hall of fame, replays) whole, in
// place, beside other copies of the game that write the same files.
#pragma once

#include <cstddef>
#include <string>

struct stat;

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

// What reading a player's file found: a file is read only when it is a
// regular file (through links), and never waited on.
enum mwk_file_read_result {
    MWK_FILE_READ = 1,          // read whole
    MWK_FILE_MISSING,           // no file of that name
    MWK_FILE_UNOPENABLE,        // there, but it cannot be opened (permissions, a loop of links)
    MWK_FILE_NOT_REGULAR,       // a FIFO, a device, a folder: neither opened for good nor read
    MWK_FILE_TOO_LONG,          // longer than the reader takes
    MWK_FILE_UNREADABLE,        // a read failed
};

// Opens `path` for reading without waiting (a FIFO would wait for a writer
// for good) and judges it by what the descriptor refers to, not by an
// earlier look at the path, which another program may change in between.
// The descriptor, with its status in `st`, or -1 with `result` saying why.
int mwk_file_open_regular(const char *path, struct stat &st, mwk_file_read_result &result);
// The whole of a regular file of at most `limit` bytes into `bytes`
// (untouched unless MWK_FILE_READ).
mwk_file_read_result mwk_file_read_regular(const char *path, size_t limit, std::string &bytes);
// Up to `size` bytes from `fd`, fewer only at the file's end. False on a
// read error.
bool mwk_file_read_up_to(int fd, char *to, size_t size, size_t &got);

// Moves a damaged file aside to its name with ".bad" (engine/paths.h),
// replacing an older one, so that no save ever writes over what it held.
// 1 when moved; 0 when it is read-only or cannot be moved (it then stays
// where it is, and the saves that replace only regular, writable files
// leave it alone).
int mwk_file_set_aside(const std::string &path);
