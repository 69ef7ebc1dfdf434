/*
 * Turns one line of text into a request for the virtual controller. The line is lowered and split
 * into words; the first word picks the request, and the number of words must fit it. Names are
 * looked up in tables, where the place of a name is the number handed back. Whatever fits no
 * request is answered with a fresh record from bad(), so half-filled fields are not passed on.
 */
#include "pad/pad_test_line.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "input/pad_buttons.h"

namespace {

// By button number, PAD_BUTTON_A .. PAD_BUTTON_DPAD_RIGHT.
const char *const BUTTON_NAMES[] = {"a",          "b",          "x",           "y",
                                    "back",       "guide",      "start",       "leftstick",
                                    "rightstick", "leftshoulder", "rightshoulder", "dpup",
                                    "dpdown",     "dpleft",     "dpright"};
// The place in the table becomes `axis`, so the order must stay: "righty" gives 3.
const char *const AXIS_NAMES[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
const char *const FAMILY_NAMES[] = {"xbox", "playstation", "nintendo"};

template <size_t N>
int index_of(const char *const (&names)[N], const std::string &word)
{
    for (size_t i = 0; i < N; ++i)
        if (word == names[i])
            return static_cast<int>(i);
    return -1;
}

std::vector<std::string> lower_words(const std::string &line)
{
    std::string lower;
    // The cast to unsigned char is needed: std::tolower is undefined for a negative char other
    // than EOF.
    for (char c : line)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::istringstream in(lower);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

bool axis_value(const std::string &word, int32_t *value)
{
    char *end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old error would refuse a good
    // number. "20000" passes; "12x" stops before its end and "40000" is out of range, so both are
    // refused.
    errno = 0;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (errno || end == word.c_str() || *end || v < -32768 || v > 32767)
        return false;
    *value = static_cast<int32_t>(v);
    return true;
}

pad_test_line bad()
{
    pad_test_line l;
    l.kind = PAD_TEST_BAD;
    return l;
}

}  // namespace

pad_test_line pad_test_parse(const std::string &line)
{
    const std::vector<std::string> w = lower_words(line);
    pad_test_line l;
    if (w.empty() || w[0][0] == '#')
        return l;
    const std::string &verb = w[0];
    if (verb == "attach" && w.size() <= 2) {
        // "attach" alone means an xbox pad. An unknown family gives -1, which must be caught
        // before the cast to uint8_t would make it 255.
        const int family = w.size() == 2 ? index_of(FAMILY_NAMES, w[1]) : PAD_FAMILY_XBOX;
        if (family < 0)
            return bad();
        l.kind = PAD_TEST_ATTACH;
        l.family = static_cast<uint8_t>(family);
        return l;
    }
    if (verb == "detach" && w.size() == 1) {
        l.kind = PAD_TEST_DETACH;
        return l;
    }
    if ((verb == "press" || verb == "down" || verb == "up") && w.size() == 2) {
        l.button = index_of(BUTTON_NAMES, w[1]);
        if (l.button < 0)
            return bad();
        l.kind = verb == "press" ? PAD_TEST_PRESS : verb == "down" ? PAD_TEST_DOWN : PAD_TEST_UP;
        return l;
    }
    if (verb == "axis" && w.size() == 3) {
        l.axis = index_of(AXIS_NAMES, w[1]);
        if (l.axis < 0 || !axis_value(w[2], &l.value))
            return bad();
        l.kind = PAD_TEST_AXIS;
        return l;
    }
    return bad();
}
