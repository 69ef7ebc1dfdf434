/*
 * Splits a text held in memory into numbered lines and checks what they contain. The cursor, line
 * number and fed flag are shared state that next alone changes here. mwk_text_failure words its
 * message from them, so it must be called before another line is read.
 */
#include "engine/text_lines.h"

#include <cstring>

bool mwk_text_usable(const char *text, size_t size, size_t limit, const char *too_long, std::string &why)
{
    if (size > limit) {
        why = too_long;
        return false;
    }
    if (std::memchr(text, '\0', size)) {
        why = "not a text";
        return false;
    }
    return true;
}

bool mwk_text_lines::next(std::string &line)
{
    if (at >= end)
        return false;
    const char *feed = static_cast<const char *>(std::memchr(at, '\n', end - at));
    const char *stop = feed ? feed : end;
    line.assign(at, stop);
    // Stepping past the feed means "a\n" gives one line and no empty one after it; without a feed
    // the cursor lands on end and the next call returns false.
    at = feed ? feed + 1 : end;
    fed = feed != nullptr;
    ++number;
    return true;
}

bool mwk_text_lines::next_begins(const char *prefix) const
{
    const size_t n = std::strlen(prefix);
    return static_cast<size_t>(end - at) >= n && std::memcmp(at, prefix, n) == 0;
}

bool mwk_text_count(const std::string &text, uint64_t limit, uint64_t &value)
{
    // The largest 64-bit value has 20 digits; leading zeros count towards that length too.
    if (text.empty() || text.size() > 20)
        return false;
    uint64_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<uint64_t>(c - '0');
        if (v > limit)
            return false;
    }
    value = v;
    return true;
}

std::vector<std::string> mwk_text_fields(const std::string &line)
{
    std::vector<std::string> fields;
    size_t i = 0;
    while (i < line.size()) {
        const size_t space = line.find(' ', i);
        const size_t stop = space == std::string::npos ? line.size() : space;
        fields.push_back(line.substr(i, stop - i));
        i = stop + 1;
    }
    // For "a " the loop ends with i at the size, having stored only "a"; the empty field after the
    // space is added here.
    if (!line.empty() && line.back() == ' ')
        fields.push_back("");
    return fields;
}

bool mwk_text_printable(const std::string &text)
{
    // A byte above 127 fails whether char is signed (below 32) or unsigned (above 126).
    for (const char c : text)
        if (c < 32 || c > 126)
            return false;
    return true;
}

std::string mwk_text_failure(const mwk_text_lines &lines, const std::string &what)
{
    return "line " + std::to_string(lines.number) + ": " +
           (lines.fed ? what : std::string("the file ends early, in the middle of this line"));
}

bool mwk_text_nothing_after(mwk_text_lines &lines, std::string &why)
{
    std::string rest;
    while (lines.next(rest))
        if (!rest.empty()) {
            why = "line " + std::to_string(lines.number) + ": text after \"end\"";
            return false;
        }
    return true;
}
