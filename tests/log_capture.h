// Points the engine's log at a scratch file for one test and reads it back.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/system.h"

// Nested captures must end in reverse order, since each one puts back the stream it found in the
// global record.
class log_capture {
public:
    log_capture() : saved_(mwk_system.log) { mwk_system.log = std::tmpfile(); }
    ~log_capture()
    {
        std::fclose(mwk_system.log);
        mwk_system.log = saved_;
    }
    std::string text() const
    {
        std::fflush(mwk_system.log);
        std::rewind(mwk_system.log);
        std::string s;
        // Reading up to EOF leaves the position at the end, so later log output is appended and
        // the next call returns everything again.
        for (int c; (c = std::fgetc(mwk_system.log)) != EOF;)
            s += static_cast<char>(c);
        return s;
    }
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        std::string cur;
        for (char c : text()) {
            if (c == '\n') {
                out.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
        // Keeps an unterminated last line: "a\nb" gives two entries, "a\n" only one.
        if (!cur.empty())
            out.push_back(cur);
        return out;
    }

private:
    std::FILE *saved_;
};
