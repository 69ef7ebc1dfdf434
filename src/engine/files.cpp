#include "engine/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/paths.h"
#include "engine/util.h"

namespace fs = std::filesystem;

std::string mwk_file_target(const char *path)
{
    fs::path at = path;
    std::error_code e;
    // The kernel's own limit on links in a row.
    for (int hops = 0; hops < 40; ++hops) {
        if (!fs::is_symlink(fs::symlink_status(at, e)))
            return at.string();
        const fs::path next = fs::read_symlink(at, e);
        if (e)
            return "";
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return "";
}

int mwk_file_read_only(const char *path)
{
    struct stat st;
    if (stat(path, &st) != 0)
        return 0;  // a missing file is created
    const mode_t write_bits = S_IWUSR | S_IWGRP | S_IWOTH;
    return (st.st_mode & write_bits) == 0 || access(path, W_OK) != 0 ? 1 : 0;
}

namespace {

// Temporary names tried before giving up: more than one only after kills.
const int TEMPORARY_ATTEMPTS = 100;

bool fail(std::string *why, const char *reason)
{
    if (why)
        *why = reason;
    return false;
}

// The failing call's own reason, as strerror gives it.
bool fail_errno(std::string *why) { return fail(why, mwk_error_text(errno)); }

// Only a regular file is replaced: renaming a new file over a device, a FIFO
// or a folder that stands where the file should be would destroy it (as
// root, a link to /dev/null would take the device with it).
bool replaceable(const std::string &target, std::string *why)
{
    if (target.empty())
        return fail(why, "its symbolic links go round in a loop");
    struct stat st;
    if (stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return fail(why, "it is no regular file");
    if (mwk_file_read_only(target.c_str()))
        return fail(why, "it is read-only");
    return true;
}

// A new file of this process's own beside `target`, open for writing; its
// name in `temporary`. -1 with `why` when none can be made.
int open_temporary(const std::string &target, std::string &temporary, std::string *why)
{
    for (int attempt = 1; attempt <= TEMPORARY_ATTEMPTS; ++attempt) {
        temporary = mwk_path_temporary(target, attempt);
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            if (fd < 0)
                fail_errno(why);
            return fd;
        }
    }
    fail(why, "no temporary name is free beside it");
    return -1;
}

bool write_all(int fd, const std::string &bytes, std::string *why)
{
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? fail_errno(why) : fail(why, mwk_error_text(ENOSPC));
        done += static_cast<size_t>(n);
    }
    return true;
}

// The bytes in a temporary file beside `target`, on the disk (a power cut
// after the rename leaves the new file whole, never an empty one), with the
// permissions the player gave the old file. "" with `why` on failure, and
// nothing left behind.
std::string write_temporary(const std::string &target, const std::string &bytes, std::string *why)
{
    std::string temporary;
    const int fd = open_temporary(target, temporary, why);
    if (fd < 0)
        return "";
    struct stat st;
    if (stat(target.c_str(), &st) == 0)
        fchmod(fd, st.st_mode & 07777);
    const bool written = write_all(fd, bytes, why) && (fsync(fd) == 0 || fail_errno(why));
    const bool closed = close(fd) == 0 || (written && fail_errno(why));
    if (written && closed)
        return temporary;
    unlink(temporary.c_str());
    return "";
}

// The rename itself reaches the disk with the folder.
void sync_folder_of(const std::string &path)
{
    const std::string folder = fs::path(path).parent_path().string();
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// link() fails so on file systems that have no hard links.
bool links_unsupported(int error) { return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP; }

}  // namespace

int mwk_file_replace(const char *path, const std::string &bytes, std::string *why)
{
    const std::string target = mwk_file_target(path);
    if (!replaceable(target, why))
        return 0;
    const std::string temporary = write_temporary(target, bytes, why);
    if (temporary.empty())
        return 0;
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        fail_errno(why);
        unlink(temporary.c_str());
        return 0;
    }
    sync_folder_of(target);
    return 1;
}

int mwk_file_create(const char *path, const std::string &bytes, std::string *why)
{
    const std::string target = path;
    struct stat st;
    if (lstat(target.c_str(), &st) == 0)
        return 2;
    const std::string temporary = write_temporary(target, bytes, why);
    if (temporary.empty())
        return 0;
    // A hard link is made only where no name is: of two copies of the game
    // that chose one name in the same second, one gets 2 and tries another.
    int made = link(temporary.c_str(), target.c_str()) == 0 ? 1 : 0;
    if (!made && errno == EEXIST)
        made = 2;
    else if (!made && links_unsupported(errno))
        made = lstat(target.c_str(), &st) == 0 ? 2 : std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!made)
        fail_errno(why);
    unlink(temporary.c_str());
    if (made == 1)
        sync_folder_of(target);
    return made;
}

int mwk_file_lock_folder(const char *path)
{
    const std::string folder = fs::path(path).parent_path().string();
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const timespec step{0, 10 * 1000 * 1000};
    for (int waited = 0; waited < MWK_FILE_LOCK_WAIT_MS; waited += 10) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            return fd;
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        nanosleep(&step, nullptr);
    }
    close(fd);
    return -1;
}

void mwk_file_unlock(int lock)
{
    if (lock >= 0)
        close(lock);  // closing the descriptor lets go of its lock
}

int mwk_file_open_regular(const char *path, struct stat &st, mwk_file_read_result &result)
{
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result = errno == ENOENT ? MWK_FILE_MISSING : MWK_FILE_UNOPENABLE;
        return -1;
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = MWK_FILE_NOT_REGULAR;
        close(fd);
        return -1;
    }
    result = MWK_FILE_READ;
    return fd;
}

bool mwk_file_read_up_to(int fd, char *to, size_t size, size_t &got)
{
    got = 0;
    while (got < size) {
        const ssize_t n = read(fd, to + got, size - got);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

mwk_file_read_result mwk_file_read_regular(const char *path, size_t limit, std::string &bytes)
{
    struct stat st;
    mwk_file_read_result result;
    const int fd = mwk_file_open_regular(path, st, result);
    if (fd < 0)
        return result;
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        close(fd);
        return MWK_FILE_TOO_LONG;
    }
    // A byte more than fstat gave shows a file that grew in between.
    std::string text(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t got = 0;
    const bool sound = mwk_file_read_up_to(fd, &text[0], text.size(), got);
    close(fd);
    if (!sound)
        return MWK_FILE_UNREADABLE;
    if (got > limit)
        return MWK_FILE_TOO_LONG;
    text.resize(got);
    bytes = std::move(text);
    return MWK_FILE_READ;
}

int mwk_file_set_aside(const std::string &path)
{
    return !mwk_file_read_only(path.c_str()) && std::rename(path.c_str(), mwk_path_damaged(path).c_str()) == 0;
}
