/*
 * Fills lines greedily: a word joins the current line while the result still fits, otherwise it
 * starts the next one.
 */
#include "frontend/text_wrap.h"

#include <allegro.h>

#include <sstream>

namespace {

int width_of(FONT *measure, const std::string &text)
{
    if (!measure)
        return static_cast<int>(text.size()) * ZK_WRAP_CHAR_WIDTH;
    return text_length(measure, text.c_str());
}

}  // namespace

std::vector<std::string> zk_text_wrap(FONT *measure, const std::string &text, int width)
{
    std::vector<std::string> lines;
    std::string line;
    // Reading by words drops repeated spaces and turns line breaks into plain spaces, so blank
    // text gives no lines.
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && width_of(measure, longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
