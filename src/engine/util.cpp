/*
 * Provides small numeric helpers, a string splitter, UTF-8 checks and repairs, and English error
 * texts. The splitter gathers pieces in a linked list, then moves them into an array that ends
 * with an empty string; mwk_count and mwk_explode_free rely on that ending. The UTF-8 functions
 * share mwk_utf8_length, whose 0 means both malformed and end of text, so its callers test for the
 * terminator first.
 */
#include "engine/util.h"

#include <locale.h>
#include <string.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/list.h"

float mwk_length(float x, float y)
{
    // Doubles keep the squares in range: 1e30f squared would overflow a float.
    double dx = x, dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

int mwk_wrap(int low, int value, int high)
{
    // The period is high - low, so both ends are reachable results.
    const int period = high - low;
    // The loops need high above low, since a zero period would never move value. With 0 to 10, 11
    // becomes 1 and -1 becomes 9.
    while (value < low)
        value += period;
    while (value > high)
        value -= period;
    return value;
}

int mwk_stoi(const char *text)
{
    // Digits read from the right; anything else is skipped without breaking
    // the number, so "-5" is 5 and "3.5" is 35.
    // Unsigned sums and products wrap in 32 bits without undefined behaviour.
    uint32_t result = 0;
    uint32_t place = 1;  // ten to the number of digits read so far
    for (size_t i = std::strlen(text); i-- > 0;) {
        char c = text[i];
        if (c < '0' || c > '9')
            continue;
        result += static_cast<uint32_t>(c - '0') * place;
        // Only a digit moves the place on, so skipped characters leave no gap: "1x2" adds 2 * 1,
        // then 1 * 10.
        place *= 10u;
    }
    return static_cast<int>(result);
}

int mwk_count(char **array)
{
    int n = 0;
    while (array[n] && array[n][0] != '\0')
        ++n;
    return n;
}

static char *copy_piece(const char *source, size_t from, size_t to_inclusive)
{
    size_t len = to_inclusive - from + 1;
    char *piece = static_cast<char *>(std::malloc(len + 1));
    if (!piece)
        return nullptr;
    std::memcpy(piece, source + from, len);
    piece[len] = '\0';
    return piece;
}

// Takes ownership of piece: it goes into the list or is freed when no node can be made. A null
// piece leaves the list as it was.
static mwk_ll_node *collect_piece(mwk_ll_node *list, char *piece)
{
    if (!piece)
        return list;
    mwk_ll_node *node = mwk_ll_create_node(piece);
    if (!node) {
        std::free(piece);
        return list;
    }
    return mwk_ll_add_end(list, node);
}

char **mwk_explode(const char *separators, const char *source)
{
    mwk_ll_node *pieces = nullptr;
    if (separators && source) {
        const size_t n = std::strlen(source);
        size_t start = 0;
        for (size_t i = 0; i < n; ++i) {
            if (i == n - 1) {
                // The last character always closes the last piece, even a separator.
                pieces = collect_piece(pieces, copy_piece(source, start, i));
            } else if (std::strchr(separators, source[i])) {
                // Separators in a row or at the start make no piece, so an empty string can only
                // be the end mark. Split at commas, "a,,b" gives "a", "b" and the end mark, while
                // "a," gives "a," whole.
                if (i > start)
                    pieces = collect_piece(pieces, copy_piece(source, start, i - 1));
                start = i + 1;
            }
        }
    }
    pieces = collect_piece(pieces, static_cast<char *>(std::calloc(1, 1)));

    const int slots = mwk_ll_retrieve_count(pieces);
    char **array = static_cast<char **>(std::malloc(sizeof(char *) * (slots ? slots : 1)));
    int i = 0;
    while (pieces) {
        char *piece = static_cast<char *>(pieces->data);
        if (array)
            array[i++] = piece;
        else
            std::free(piece);
        // The text now belongs to the array, or has been freed; just the node is dropped here.
        pieces = mwk_ll_remove_node(pieces, pieces);
    }
    return array;
}

void mwk_explode_free(char **array)
{
    if (!array)
        return;
    for (int i = 0;; ++i) {
        // The end mark must be recognised before its memory is freed.
        bool last = array[i][0] == '\0';
        std::free(array[i]);
        if (last)
            break;
    }
    std::free(array);
}

void mwk_text_make_ascii(char *text, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            text[i] = '?';
}

size_t mwk_utf8_length(const char *text)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    const unsigned char c = p[0];
    if (c == 0)
        return 0;
    if (c < 0x80)
        return 1;
    size_t n;
    uint32_t code;
    // 0xC0 and 0xC1 could only lead overlong forms, and leads above 0xF4 only codes beyond
    // U+10FFFF, so they fall through to 0.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        code = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        code = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        code = c & 0x07u;
    } else {
        return 0;
    }
    for (size_t i = 1; i < n; i++) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;  // a terminator included
        code = (code << 6) | (p[i] & 0x3Fu);
    }
    // Indexed by length, the smallest code that needs that many bytes. E2 82 AC gives 0x20AC and
    // passes as three bytes; E0 80 80 gives 0, below 0x800, and is refused.
    static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return n;
}

bool mwk_utf8_valid(const char *text)
{
    while (*text) {
        const size_t n = mwk_utf8_length(text);
        if (n == 0)
            return false;
        text += n;
    }
    return true;
}

void mwk_text_make_utf8(char *text, size_t size)
{
    size_t i = 0;
    while (i < size && text[i]) {
        size_t n = mwk_utf8_length(text + i);
        if (n == 0 || i + n > size) {
            text[i] = '?';
            n = 1;
        }
        i += n;
    }
}

const char *mwk_error_text(int errnum)
{
    // Created once, on the first call, and kept for the life of the program; if that fails,
    // strerror answers instead.
    static const locale_t english = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return english ? strerror_l(errnum, english) : strerror(errnum);
}
