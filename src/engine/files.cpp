#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/paths.h"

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

// The new file's bytes reach the disk before the rename makes them the file:
// a power cut leaves the old file or the new one, never an empty one.
bool sync_to_disk(const char *path)
{
    const int fd = open(path, O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

// The new file keeps the permissions the player gave the old one.
void keep_mode(const std::string &target, const char *temporary)
{
    struct stat st;
    if (stat(target.c_str(), &st) == 0)
        chmod(temporary, st.st_mode & 07777);
}

// Only a regular file is replaced: renaming a new file over a device, a FIFO
// or a folder that stands where the file should be would destroy it (as
// root, a link to /dev/null would take the device with it).
bool replaceable(const std::string &target)
{
    struct stat st;
    return stat(target.c_str(), &st) != 0 || S_ISREG(st.st_mode);
}

}  // namespace

int mwk_file_replace(const char *path, const std::function<bool(const char *temporary)> &write)
{
    const std::string target = mwk_file_target(path);
    if (target.empty() || mwk_file_read_only(target.c_str()) || !replaceable(target))
        return 0;
    const std::string temporary = mwk_path_temporary(target);
    const bool written = write(temporary.c_str());
    if (written)
        keep_mode(target, temporary.c_str());
    if (!written || !sync_to_disk(temporary.c_str()) || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return 0;
    }
    return 1;
}
