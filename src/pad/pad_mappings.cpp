/*
 * Reads a mapping file whole into memory, checking its kind and size before opening it, and hands
 * the text to SDL as an in-memory stream.
 */
#include "pad/pad_mappings.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

pad_mappings_result pad_mappings_read(const std::string &path, std::string *text, std::string *why)
{
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0)
        return PAD_MAPPINGS_NONE;
    if (!S_ISREG(st.st_mode)) {
        *why = "not a file";
        return PAD_MAPPINGS_UNREADABLE;
    }
    if (st.st_size > PAD_MAPPINGS_SIZE_LIMIT) {
        *why = "larger than 4 MiB";
        return PAD_MAPPINGS_UNREADABLE;
    }
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) {
        *why = std::strerror(errno);
        return PAD_MAPPINGS_UNREADABLE;
    }
    // Read up to one byte past the limit: a file that grew since stat is cut off as too large.
    text->resize(static_cast<size_t>(PAD_MAPPINGS_SIZE_LIMIT) + 1);
    const size_t got = std::fread(&(*text)[0], 1, text->size(), f);
    std::fclose(f);
    text->resize(got);
    // The extra byte tells the two cases apart: 4194304 bytes pass, 4194305 are refused.
    if (got > static_cast<size_t>(PAD_MAPPINGS_SIZE_LIMIT)) {
        text->clear();
        *why = "larger than 4 MiB";
        return PAD_MAPPINGS_UNREADABLE;
    }
    return PAD_MAPPINGS_READ;
}

int pad_mappings_add(const std::string &text)
{
    if (text.empty())
        return 0;
    SDL_RWops *rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw)
        return 0;
    // The 1 makes SDL free the stream itself. The stream points into `text` without copying it, so
    // `text` must stay unchanged until this call returns.
    const int added = SDL_GameControllerAddMappingsFromRW(rw, 1);
    // SDL reports failure as -1, which becomes 0 here.
    return added > 0 ? added : 0;
}
