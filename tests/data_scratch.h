// Test helpers for code that reads data/ relative to the working directory:
// a private scratch directory with its own data/ folder, and a log that
// the test can read back.
#pragma once

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <sys/stat.h>

#include "engine/system.h"
#include "log_capture.h"

struct scratch_dir {
    std::string path;
    std::string old_cwd;

    scratch_dir()
    {
        char tmpl[] = "/tmp/kestrix-test-XXXXXX";
        path = mkdtemp(tmpl);
        char buf[4096];
        old_cwd = getcwd(buf, sizeof buf);
        if (chdir(path.c_str()) != 0 || mkdir("data", 0755) != 0)
            std::abort();
    }
    ~scratch_dir()
    {
        if (chdir(old_cwd.c_str()) == 0)
            std::system(("rm -rf '" + path + "'").c_str());
    }
};

inline void copy_file(const std::string &from, const std::string &to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
}

inline std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// True when a packfile written now comes out as plain bytes, i.e. no
// packfile password is active.
inline bool no_packfile_password()
{
    PACKFILE *f = pack_fopen("password-probe", F_WRITE_NOPACK);
    if (!f)
        return false;
    pack_fputs("probe", f);
    pack_fclose(f);
    const std::string bytes = read_file("password-probe");
    std::remove("password-probe");
    return bytes.find("probe") != std::string::npos;
}
