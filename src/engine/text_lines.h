// Reading the game's own text files (replays, the progress, a kept game):
// a keyword and its values on each line, fields separated by one space,
// lines ended by a line feed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Whether `size` bytes may be one of the game's texts at all: at most
// `limit` bytes (else `why` is `too_long`) and no zero byte ("not a text").
bool mwk_text_usable(const char *text, size_t size, size_t limit, const char *too_long, std::string &why);

// The text a line at a time, each without its line feed; a file is read only
// as far as its lines go.
struct mwk_text_lines {
    const char *at;
    const char *end;
    int number = 0;
    bool fed = true;  // the line read last ended with its line feed

    bool next(std::string &line);
    // Whether the next line begins with `prefix`; nothing is read.
    bool next_begins(const char *prefix) const;
};

// A field of digits alone (no sign, no space), at most `limit`.
bool mwk_text_count(const std::string &text, uint64_t limit, uint64_t &value);
// The fields of a line between single spaces; a trailing space, or two in a
// row, leave an empty field (which no reader takes).
std::vector<std::string> mwk_text_fields(const std::string &line);
// Characters 32 to 126 alone.
bool mwk_text_printable(const std::string &text);
// Why the line read last is out of place: "line N: what", or, for a last
// line that lacks its feed (a disk that filled up, a copy broken off), that
// the file ends early in the middle of it.
std::string mwk_text_failure(const mwk_text_lines &lines, const std::string &what);
// After the last line: only empty lines may follow; false with `why` else.
bool mwk_text_nothing_after(mwk_text_lines &lines, std::string &why);

// What a reader of one of these texts keeps: its lines, the line read last,
// and why it refuses the text. The readers build on it.
struct mwk_text_reader {
    mwk_text_lines lines;
    std::string why;
    std::string line;

    mwk_text_reader(const char *text, size_t size) : lines{text, text + size} {}
    // The line read last is out of place (mwk_text_failure): false.
    bool fail(const std::string &what)
    {
        why = mwk_text_failure(lines, what);
        return false;
    }
};
