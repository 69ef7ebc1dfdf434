/*
 * Turns level sources into klv_level values and back, and converts those to and from level object
 * bytes. klv_parse feeds the text line by line to a parser, which picks a handler by the first
 * word and collects the level; the handlers depend on order, with the size and any other header
 * before the planes and the planes counted up from 0. The first error stops the parse, and the
 * caller's level is filled only after finish has found the cube complete. klv_format writes text
 * in the order the parser expects.
 */
#include "level_source.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/game.h"
#include "game/level_data.h"

namespace {

// State of one parse. `name` is held by reference, so the string must outlive the parser. `plane`
// and `rows_read` together tell which line may come next: headers and hints while `plane` is -1,
// rows after that.
struct parser {
    const std::string &name;
    std::string *error;
    klv_level level;
    bool have_size = false, have_clock = false, have_quota = false;
    int plane = -1;      // plane being read, -1 before the first 'plane' line
    int rows_read = 0;   // rows of the current plane read so far

    // Always returns false, so a handler can report and leave in one statement. `error` may be
    // null, which drops the message.
    bool fail(int line, const std::string &what)
    {
        if (error)
            *error = name + ":" + std::to_string(line) + ": " + what;
        return false;
    }

    // Takes plain digits only, with no sign, and leading zeros are fine. The limit of 6 characters
    // keeps strtol from overflowing. `value` is written even when the number is out of range, so
    // use it only after true.
    static bool number(const std::string &word, long low, long high, long *value)
    {
        if (word.empty() || word.size() > 6)
            return false;
        for (char c : word)
            if (c < '0' || c > '9')
                return false;
        *value = std::strtol(word.c_str(), nullptr, 10);
        return *value >= low && *value <= high;
    }

    bool header(int line, const std::vector<std::string> &words)
    {
        const std::string &key = words[0];
        if (plane >= 0)
            return fail(line, "'" + key + "' after the first plane");
        if (words.size() != 2)
            return fail(line, "'" + key + "' takes one number");
        // Any key but size and clock counts as quota here; klv_parse sends no others.
        bool *seen = key == "size" ? &have_size : key == "clock" ? &have_clock : &have_quota;
        if (*seen)
            return fail(line, "'" + key + "' given twice");
        const long high = key == "quota" ? KLV_MAX_BASE_QUOTA : key == "clock" ? KLV_MAX_CLOCK : 255;
        const long low = key == "size" ? 1 : key == "quota" ? KLV_MIN_BASE_QUOTA : 0;
        long value = 0;
        if (!number(words[1], low, high, &value))
            return fail(line, "'" + key + "' must be a number from " + std::to_string(low) +
                                  " to " + std::to_string(high));
        *seen = true;
        // Nothing is lost in the cast, as each upper limit is at most 255.
        uint8_t byte = static_cast<uint8_t>(value);
        if (key == "size") {
            level.size = byte;
            level.cells.reserve(static_cast<size_t>(byte) * byte * byte);
        } else if (key == "clock") {
            level.clock = byte;
        } else {
            level.quota = byte;
        }
        return true;
    }

    // `hint` lines: their words, joined by single spaces, make the hint;
    // several lines continue it. Spaces and tabs part the words; any other
    // control character (a carriage return among them) is no part of a
    // hint, as the game refuses it, and is not taken for a space.
    bool hint_line(int line, const std::string &text, const std::vector<std::string> &words)
    {
        if (plane >= 0)
            return fail(line, "'hint' after the first plane");
        if (words.size() < 2)
            return fail(line, "'hint' takes the text of the hint");
        // This looks at the raw text because splitting into words has already swallowed a carriage
        // return as white space. So a hint line with a CR LF ending is refused, while on other
        // lines the carriage return does no harm.
        for (const char c : text)
            if (static_cast<unsigned char>(c) < 32 && c != ' ' && c != '\t')
                return fail(line, "the hint may hold only the characters of the game font "
                                  "(printable ASCII)");
        for (size_t i = 1; i < words.size(); ++i) {
            if (!level.hint.empty())
                level.hint += ' ';
            level.hint += words[i];
        }
        // Checked on the whole hint so far, with the joining spaces counted, so a later hint line
        // can be the one that fails.
        if (level.hint.size() > ZK_HINT_MAX)
            return fail(line, "the hint is longer than " + std::to_string(ZK_HINT_MAX) +
                                  " characters");
        if (!zk_level_hint_valid(level.hint.data(), level.hint.size()))
            return fail(line, "the hint may hold only the characters of the game font "
                              "(printable ASCII)");
        return true;
    }

    bool plane_line(int line, const std::vector<std::string> &words)
    {
        if (!have_size)
            return fail(line, "'plane' before 'size'");
        // The plane before must be full, since cells are only appended: a missing row would shift
        // all that follow. The last plane has no successor and is checked in finish.
        if (plane >= 0 && rows_read < level.size)
            return fail(line, "plane " + std::to_string(plane) + " has " +
                                  std::to_string(rows_read) + " rows, expected " +
                                  std::to_string(level.size));
        long value = 0;
        // Planes are accepted only in order, without gaps or repeats: after plane 0 just 'plane 1'
        // will do.
        if (words.size() != 2 || !number(words[1], 0, 255, &value) || value != plane + 1)
            return fail(line, "expected 'plane " + std::to_string(plane + 1) + "'");
        if (value >= level.size)
            return fail(line, "plane " + std::to_string(value) + " beyond the cube of size " +
                                  std::to_string(level.size));
        plane = static_cast<int>(value);
        rows_read = 0;
        return true;
    }

    // Takes every line whose first word is no keyword. Before the first plane that can only be a
    // misspelt keyword, and the message says so; later a wrong word fails as a row.
    bool row(int line, const std::vector<std::string> &words)
    {
        if (plane < 0)
            return fail(line, "unknown keyword '" + words[0] + "'");
        if (rows_read == level.size)
            return fail(line, "plane " + std::to_string(plane) + " has more than " +
                                  std::to_string(level.size) + " rows");
        if (words.size() != level.size)
            return fail(line, "row has " + std::to_string(words.size()) + " cells, expected " +
                                  std::to_string(level.size));
        for (const auto &cell : words) {
            long kind = 0;
            if (cell == ".")
                kind = 0;
            else if (!number(cell, 0, 8, &kind))
                return fail(line, "cell '" + cell + "' is not '.' or a kind from 0 to 8");
            // Appending in reading order yields the index x + N * row + N * N * plane. Both '.'
            // and '0' store kind 0.
            level.cells.push_back(static_cast<uint8_t>(kind));
        }
        rows_read++;
        return true;
    }

    bool finish(int line)
    {
        if (!have_size)
            return fail(line, "missing 'size'");
        if (!have_clock)
            return fail(line, "missing 'clock'");
        if (!have_quota)
            return fail(line, "missing 'quota'");
        // `plane` counts from 0, so a cube of size 3 must end with `plane` 2 and 3 rows read. With
        // no plane at all, -1 + 1 is 0, which also falls short.
        if (plane + 1 < level.size || rows_read < level.size)
            return fail(line, "the cube ends early: " + std::to_string(level.size) +
                                  " planes of " + std::to_string(level.size) + " rows expected");
        return true;
    }
};

// A line without its comment.
std::string text_of(const std::string &line) { return line.substr(0, line.find('#')); }

// A blank line or one with only a comment gives no words, and klv_parse skips it.
std::vector<std::string> words_of(const std::string &line)
{
    std::istringstream in(text_of(line));
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

}  // namespace

bool klv_parse(const std::string &text, const std::string &name, klv_level *out,
               std::string *error)
{
    parser p{name, error, {}};
    std::istringstream in(text);
    int line_no = 0;
    for (std::string line; std::getline(in, line);) {
        line_no++;
        const auto words = words_of(line);
        if (words.empty())
            continue;
        const std::string &key = words[0];
        bool ok = key == "size" || key == "clock" || key == "quota" ? p.header(line_no, words)
                  : key == "hint"                                 ? p.hint_line(line_no, text_of(line), words)
                  : key == "plane"                                ? p.plane_line(line_no, words)
                                                                  : p.row(line_no, words);
        if (!ok)
            return false;
    }
    if (!p.finish(line_no > 0 ? line_no : 1))
        return false;
    *out = std::move(p.level);
    return true;
}

bool klv_parse_file(const std::string &path, klv_level *out, std::string *error)
{
    // Binary mode keeps carriage returns on every platform, so hint_line judges the same bytes
    // everywhere.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return klv_parse(text.str(), path, out, error);
}

namespace {

// The hint as `hint` lines of at most 80 columns (longer words get a line
// of their own).
std::string hint_lines(const std::string &hint)
{
    const size_t width = 80;
    std::string out, line;
    std::istringstream words(hint);
    for (std::string word; words >> word;) {
        // The 1 is the joining space: a line of 74 characters still takes a word of 5, making 80,
        // but not one of 6. The parser joins hint lines with single spaces, so the place of the
        // break does not change the hint.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line.clear();
        }
        line += line.empty() ? "hint " + word : " " + word;
    }
    return line.empty() ? out : out + line + "\n";
}

}  // namespace

// Expects N^3 cells with kinds of one digit. The hint comes first because the parser refuses it
// after a plane.
std::string klv_format(const klv_level &level)
{
    std::string s = hint_lines(level.hint);
    const int n = level.size;
    s += "size " + std::to_string(n) + "\n";
    s += "clock " + std::to_string(level.clock) + "\n";
    s += "quota " + std::to_string(level.quota) + "\n";
    for (int p = 0; p < n; p++) {
        s += "plane " + std::to_string(p) + "\n";
        for (int r = 0; r < n; r++) {
            for (int x = 0; x < n; x++) {
                // For N = 3, plane 1, row 2, x 0 this reads cell 9 + 6 + 0 = 15.
                const uint8_t kind = level.cells[static_cast<size_t>(n * n * p + n * r + x)];
                s += kind ? static_cast<char>('0' + kind) : '.';
                s += x + 1 < n ? ' ' : '\n';
            }
        }
    }
    return s;
}

// Checks nothing itself. A cube of size 3 gives 3 + 27 = 30 bytes; a hint of 2 characters adds its
// length byte and makes 33. The length has to fit one byte.
std::vector<uint8_t> klv_encode(const klv_level &level)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(3 + level.cells.size());
    bytes.push_back(level.size);
    bytes.push_back(level.clock);
    bytes.push_back(level.quota);
    for (uint8_t cell : level.cells)
        bytes.push_back(cell);
    if (!level.hint.empty()) {
        bytes.push_back(static_cast<uint8_t>(level.hint.size()));
        bytes.insert(bytes.end(), level.hint.begin(), level.hint.end());
    }
    return bytes;
}

bool klv_decode(const uint8_t *data, size_t size, const std::string &what, klv_level *out,
                std::string *error)
{
    // The game's own check, so that the tools accept exactly what it loads.
    if (!zk_level_object_valid(data, size)) {
        if (error)
            *error = what + ": not a complete level (size, cells, kinds or hint out of range)";
        return false;
    }
    // The header and cells are read only after the check above has passed; on failure `out` keeps
    // its old content.
    const size_t n = data[0];
    out->size = data[0];
    out->clock = data[1];
    out->quota = data[2];
    out->cells.assign(data + 3, data + 3 + n * n * n);
    const zk_level_hint_span hint = zk_level_object_hint(data, size);
    // std::string must not be given a null pointer, so a level without hint text assigns from an
    // empty literal.
    out->hint.assign(hint.text ? hint.text : "", hint.length);
    return true;
}
