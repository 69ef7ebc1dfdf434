#include "frontend/text_wrap.h"

#include <allegro.h>

#include <sstream>

#include "engine/util.h"

namespace {

// Where each character of `text` ends, in bytes (UTF-8; a malformed byte
// counts as a character of its own).
std::vector<size_t> character_ends(const std::string &text)
{
    std::vector<size_t> ends;
    for (size_t i = 0; i < text.size();) {
        const size_t n = mwk_utf8_length(text.c_str() + i);
        i += n ? n : 1;
        ends.push_back(i);
    }
    return ends;
}

int width_of(FONT *measure, const std::string &text)
{
    if (!measure)
        return static_cast<int>(character_ends(text).size()) * ZK_WRAP_CHAR_WIDTH;
    return text_length(measure, text.c_str());
}

// How many bytes from the start of `word` fit the width: the most whole
// characters that do, and never none, so that every line takes something.
size_t fitting_prefix(FONT *measure, const std::string &word, int width)
{
    const std::vector<size_t> ends = character_ends(word);
    size_t low = 1, high = ends.size();  // characters; the answer lies in [low, high]
    while (low < high) {
        const size_t mid = (low + high + 1) / 2;
        if (width_of(measure, word.substr(0, ends[mid - 1])) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return ends[low - 1];
}

// The text without its last character.
void drop_last_character(std::string &text)
{
    const std::vector<size_t> ends = character_ends(text);
    text.resize(ends.size() > 1 ? ends[ends.size() - 2] : 0);
}

}  // namespace

std::vector<std::string> zk_text_wrap(FONT *measure, const std::string &text, int width)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        const std::string longer = line.empty() ? word : line + " " + word;
        if (width_of(measure, longer) <= width) {
            line = longer;
            continue;
        }
        if (!line.empty())
            lines.push_back(line);
        // A word wider than a line is broken where the width ends; its last
        // piece begins the next line.
        while (character_ends(word).size() > 1 && width_of(measure, word) > width) {
            const size_t piece = fitting_prefix(measure, word, width);
            lines.push_back(word.substr(0, piece));
            word.erase(0, piece);
        }
        line = word;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::vector<std::string> zk_text_wrap_lines(FONT *measure, const std::string &text, int width, size_t most)
{
    std::vector<std::string> lines = zk_text_wrap(measure, text, width);
    if (lines.size() <= most)
        return lines;
    lines.resize(most);
    if (most == 0)
        return lines;
    std::string &last = lines.back();
    while (!last.empty() && width_of(measure, last + "...") > width)
        drop_last_character(last);
    while (!last.empty() && last.back() == ' ')
        last.pop_back();
    last += "...";
    return lines;
}
