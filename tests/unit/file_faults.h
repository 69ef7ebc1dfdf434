// Saves that the disk refuses, for the tests of the player's files.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/system.h"

namespace kx {

// For its lifetime, every write of this process past `bytes` into a file
// fails (EFBIG, "File too large") as a full disk refuses it; the signal
// that comes with it is ignored.
class file_size_limit {
public:
    explicit file_size_limit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        old_signal_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~file_size_limit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, old_signal_);
    }
    file_size_limit(const file_size_limit &) = delete;
    file_size_limit &operator=(const file_size_limit &) = delete;

private:
    rlimit old_{};
    sighandler_t old_signal_ = SIG_DFL;
};

// The engine's log caught in a pipe, which no file size limit touches, for
// the lifetime of the object; a test logs less than a pipe holds.
class pipe_log {
public:
    pipe_log() : saved_(mwk_system.log)
    {
        if (pipe(fds_) == 0) {
            fcntl(fds_[0], F_SETFL, O_NONBLOCK);
            mwk_system.log = fdopen(fds_[1], "w");
        }
    }
    ~pipe_log()
    {
        if (mwk_system.log != saved_)
            std::fclose(mwk_system.log);
        mwk_system.log = saved_;
        close(fds_[0]);
    }
    pipe_log(const pipe_log &) = delete;
    pipe_log &operator=(const pipe_log &) = delete;
    // What was logged since the last call.
    std::string text()
    {
        std::string got;
        char buf[4096];
        for (ssize_t n; (n = read(fds_[0], buf, sizeof buf)) > 0;)
            got.append(buf, static_cast<size_t>(n));
        return got;
    }

private:
    std::FILE *saved_;
    int fds_[2] = {-1, -1};
};

// The files a save writes before its rename ("NAME.new-PID...") left in a folder.
inline std::vector<std::string> temporaries_in(const std::filesystem::path &dir)
{
    std::vector<std::string> left;
    for (const auto &e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".new-") != std::string::npos)
            left.push_back(e.path().filename().string());
    return left;
}

}  // namespace kx
