// kestrix-pseudo: the pseudo-language of the layout tests, as a filter for
// msgfilter: reads one text on standard input and writes it with an accent
// on every letter and 40 % more letters (every letter's accented form, and
// after every two and a half letters one of them twice), so that a screen
// laid out for English shows where a longer translation would overflow.
// printf conversions ("%3lld", "%s") and everything that is not a letter
// pass unchanged.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

namespace {

// An accented form of each letter, a to z then A to Z, from the ranges the
// game's font carries for its languages.
const char *const LOWER[26] = {"å", "ḃ", "ç", "ď", "é", "ḟ", "ğ", "ĥ", "î", "ĵ", "ķ", "ľ", "ṁ",
                               "ñ", "ö", "ṗ", "ɋ", "ř", "š", "ţ", "ü", "ṽ", "ŵ", "ẋ", "ý", "ž"};
const char *const UPPER[26] = {"Å", "Ḃ", "Ç", "Ď", "É", "Ḟ", "Ğ", "Ĥ", "Î", "Ĵ", "Ķ", "Ľ", "Ṁ",
                               "Ñ", "Ö", "Ṗ", "Ɋ", "Ř", "Š", "Ţ", "Ü", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž"};

// The length of the printf conversion at text[i] (a '%'), 2 for "%%".
size_t conversion_length(const std::string &text, size_t i)
{
    size_t j = i + 1;
    if (j < text.size() && text[j] == '%')
        return 2;
    while (j < text.size() && std::strchr("-+ #0123456789.*", text[j]))
        j++;
    while (j < text.size() && std::strchr("hlLqjzt", text[j]))
        j++;
    return j < text.size() ? j + 1 - i : j - i;
}

}  // namespace

int main()
{
    const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    std::string out;
    double owed = 0.0;  // the extra letters owed so far, 0.4 a letter
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '%') {
            const size_t n = conversion_length(text, i);
            out.append(text, i, n);
            i += n;
            continue;
        }
        const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z';
        if (!lower && !upper) {
            out += c;
            i++;
            continue;
        }
        const char *accented = lower ? LOWER[c - 'a'] : UPPER[c - 'A'];
        out += accented;
        owed += 0.4;
        if (owed >= 1.0) {
            out += accented;
            owed -= 1.0;
        }
        i++;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
