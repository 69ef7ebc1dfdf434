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

// Points the engine log at a temporary file for the life of the object.
struct captured_log {
    FILE *saved = mwk_system.log;
    captured_log() { mwk_system.log = std::tmpfile(); }
    ~captured_log()
    {
        std::fclose(mwk_system.log);
        mwk_system.log = saved;
    }
    std::string text() const
    {
        std::fflush(mwk_system.log);
        std::rewind(mwk_system.log);
        std::string s;
        for (int c; (c = std::fgetc(mwk_system.log)) != EOF;)
            s += static_cast<char>(c);
        return s;
    }
};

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
