/*
 * Turns a replay record into lines of text and back, and carries that text to and from disk. For
 * reading, replay_read fetches the bytes under a size limit and replay_parse runs the parser's
 * header, inputs, results and ending in file order, because later sections are checked against the
 * step total, start level and input list stored by earlier ones. For writing, replay_format emits
 * the lines in the order the parser asks for them, so the two must change together. The checksum
 * functions stand apart: the file one feeds the memory one block by block.
 */
#include "replay/replay_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "engine/files.h"
#include "engine/text_lines.h"
#include "engine/util.h"

// --- Writing ---

bool replay_practice(const replay_record &replay) { return replay.start_level > 1 || replay.taken_over; }

// The oldest format that holds the record: older games read every file of a
// game that was neither played on nor cut short.
static int oldest_format(const replay_record &replay)
{
    // The higher format is tested first: a game both continued and cut short gets 3, and the
    // parser still accepts "cut short" there because it asks for format 2 or later.
    if (replay_practice(replay) || !replay.continued.empty())
        return REPLAY_FORMAT_PLAY_ON;
    return replay.cut_short ? REPLAY_FORMAT_CUT_SHORT : 1;
}

std::string replay_format(const replay_record &replay)
{
    std::string out;
    // Room for the longest line made through `add`: "taken over" with two ten-digit numbers takes
    // 33 characters. The version and the name are appended directly instead, so their length does
    // not depend on this buffer.
    char line[96];
    const auto add = [&](const char *format, auto... values) {
        std::snprintf(line, sizeof line, format, values...);
        out += line;
    };
    add("kestrix-replay %d\n", oldest_format(replay));
    out += "game " + replay.game + "\n";
    add("levels 0x%08x\n", static_cast<unsigned>(replay.levels_crc));
    add("difficulty %d\n", static_cast<int>(replay.difficulty));
    // Left out for level 1, which is the record's default when the line is absent; the parser
    // refuses an explicit "start 1".
    if (replay.start_level > 1)
        add("start %d\n", static_cast<int>(replay.start_level));
    add("steps %u\n", static_cast<unsigned>(replay.steps));
    add("inputs %zu\n", replay.inputs.size());
    for (const replay_input &in : replay.inputs)
        add("%u %u\n", static_cast<unsigned>(in.step), static_cast<unsigned>(in.buttons));
    add("results %zu\n", replay.results.size());
    for (const replay_level_result &r : replay.results)
        add("%d %d %u\n", static_cast<int>(r.level), static_cast<int>(r.cleared),
            static_cast<unsigned>(r.score));
    add("score %u\n", static_cast<unsigned>(replay.score));
    add("level %d\n", static_cast<int>(replay.level));
    if (replay.taken_over)
        add("taken over %u %u\n", static_cast<unsigned>(replay.taken_over_step),
            static_cast<unsigned>(replay.taken_over_inputs));
    for (const uint32_t step : replay.continued)
        add("continued %u\n", static_cast<unsigned>(step));
    if (replay.cut_short)
        out += "cut short\n";
    if (!replay.name.empty())
        out += "name " + replay.name + "\n";
    out += "end\n";
    return out;
}

// --- Reading ---

namespace {

// A player's name: printable ASCII and whole UTF-8 letters beyond it, as the
// name entry writes them; no control character.
bool printable_name(const std::string &text)
{
    // Without the cast, the bytes of UTF-8 letters would be negative where char is signed, and
    // would be refused as control characters.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            return false;
    return mwk_utf8_valid(text.c_str());
}

struct replay_parser : mwk_text_reader {
    using mwk_text_reader::mwk_text_reader;
    // Set by header and 0 before it. The optional lines are looked for only when this format has
    // them; in an older file such a line meets the check for the next expected one and is refused.
    uint64_t format = 0;

    // The next line as `keyword value...`: the values, or false.
    bool keyword(const char *name, size_t values, std::vector<std::string> &fields)
    {
        if (!lines.next(line)) {
            why = std::string("the file ends before its \"") + name + "\" line";
            return false;
        }
        fields = mwk_text_fields(line);
        if (fields.empty() || fields[0] != name)
            return fail(std::string("\"") + name + "\" expected");
        // The keyword is itself a field: "game 1.03" gives two fields for one value. It is erased
        // below, so callers find their first value at index 0.
        if (fields.size() != values + 1)
            return fail(std::string("\"") + name + "\" takes " + std::to_string(values) +
                        (values == 1 ? " value" : " values"));
        fields.erase(fields.begin());
        return true;
    }

    bool number(const char *name, uint64_t low, uint64_t high, uint64_t &value)
    {
        std::vector<std::string> f;
        if (!keyword(name, 1, f))
            return false;
        // The count reader takes only an upper limit, so the lower one is tested here. A number
        // that is too low has already been stored in `value`, so callers use it only after true.
        if (!mwk_text_count(f[0], high, value) || value < low)
            return fail(std::string("\"") + name + "\" must be a number from " + std::to_string(low) +
                        " to " + std::to_string(high));
        return true;
    }

    // A number of a row, by its name in the messages, and its largest value.
    struct column {
        const char *name;
        uint64_t limit;
    };

    // A line of numbers, one for each column.
    bool row(const char *what, const std::vector<column> &columns, std::vector<uint64_t> &values)
    {
        if (!lines.next(line)) {
            why = std::string("the file ends before its last ") + what;
            return false;
        }
        const std::vector<std::string> f = mwk_text_fields(line);
        if (f.size() != columns.size())
            return fail(std::string("a line of ") + what + " takes " + std::to_string(columns.size()) +
                        " numbers");
        values.resize(f.size());
        for (size_t i = 0; i < f.size(); ++i)
            if (!mwk_text_count(f[i], columns[i].limit, values[i]))
                return fail(std::string("the ") + columns[i].name + " of a line of " + what + " is out of range");
        return true;
    }

    bool header(replay_record &r)
    {
        std::vector<std::string> f;
        // Replaces the reason keyword gave: for a file of another kind, a missing keyword would
        // tell the player little.
        if (!keyword("kestrix-replay", 1, f)) {
            why = "not a replay of this game";
            return false;
        }
        if (!mwk_text_count(f[0], 1000000, format) || format == 0)
            return fail("the format is no number");
        // Refused before any further line is read, since a newer format may hold lines this parser
        // does not know.
        if (format > REPLAY_FORMAT)
            return fail("made by a newer game (format " + f[0] + ")");
        if (!keyword("game", 1, f))
            return false;
        if (f[0].empty() || f[0].size() > 15 || !mwk_text_printable(f[0]))
            return fail("the game's version is no version");
        r.game = f[0];
        if (!keyword("levels", 1, f))
            return false;
        // Ten characters are "0x" and eight lowercase digits, as replay_format writes them:
        // "0x5c1d0a3f" passes, "0x5C1D0A3F" does not. The value therefore fits 32 bits and the
        // conversion below cannot overflow.
        if (f[0].size() != 10 || f[0].compare(0, 2, "0x") != 0 ||
            f[0].find_first_not_of("0123456789abcdef", 2) != std::string::npos)
            return fail("the levels' checksum is not eight hexadecimal digits");
        r.levels_crc = static_cast<uint32_t>(std::strtoul(f[0].c_str() + 2, nullptr, 16));
        uint64_t v = 0;
        if (!number("difficulty", 1, 3, v))
            return false;
        r.difficulty = static_cast<int8_t>(v);
        if (format >= REPLAY_FORMAT_PLAY_ON && lines.next_begins("start ")) {
            if (!number("start", 2, REPLAY_MAX_LEVELS, v))
                return false;
            r.start_level = static_cast<int32_t>(v);
        }
        // Must be stored before the later sections: it is the upper bound for the steps of inputs,
        // takeovers and continuations.
        if (!number("steps", 0, REPLAY_MAX_STEPS, v))
            return false;
        r.steps = static_cast<uint32_t>(v);
        return true;
    }

    bool inputs(replay_record &r)
    {
        uint64_t count = 0;
        if (!number("inputs", 0, REPLAY_MAX_INPUTS, count))
            return false;
        std::vector<uint64_t> v;
        // The list grows with the rows really read, so a large count in a short file reserves
        // nothing. A count that is too small leaves a row where "results" is expected, which fails
        // there.
        for (uint64_t i = 0; i < count; ++i) {
            if (!row("inputs", {{"step", UINT32_MAX}, {"buttons", UINT32_MAX}}, v))
                return false;
            if (v[0] > r.steps)
                return fail("an input after the last step");
            // Equal steps pass, as in "12 64" followed by "12 8"; only a step backwards is
            // refused.
            if (!r.inputs.empty() && v[0] < r.inputs.back().step)
                return fail("the steps of the inputs are out of order");
            // With the mask 0x3ff, 1 to 1023 pass and 1024 is refused, so the narrowing to 16 bits
            // below loses nothing.
            if (v[1] == 0 || (v[1] & ~static_cast<uint64_t>(REPLAY_BUTTON_MASK)))
                return fail(v[1] ? "a button that does not exist" : "an input without a button");
            replay_input in;
            in.step = static_cast<uint32_t>(v[0]);
            in.buttons = static_cast<uint16_t>(v[1]);
            r.inputs.push_back(in);
        }
        return true;
    }

    bool results(replay_record &r)
    {
        uint64_t count = 0;
        if (!number("results", 0, REPLAY_MAX_LEVELS, count))
            return false;
        std::vector<uint64_t> v;
        for (uint64_t i = 0; i < count; ++i) {
            if (!row("results", {{"level", REPLAY_MAX_LEVELS}, {"cleared flag", 1}, {"score", UINT32_MAX}}, v))
                return false;
            // The first is the level the game started at; a level follows the
            // one before it, or is the same one tried again.
            const uint64_t last = r.results.empty() ? 0 : static_cast<uint64_t>(r.results.back().level);
            // For a game started at level 3, the rows 3, 3, 4 pass, while 3, 5 fails, and so does
            // a first row of 1.
            if (r.results.empty() ? v[0] != static_cast<uint64_t>(r.start_level) : (v[0] != last && v[0] != last + 1))
                return fail("the levels of the results do not follow each other");
            replay_level_result res;
            res.level = static_cast<int32_t>(v[0]);
            res.cleared = static_cast<uint8_t>(v[1]);
            res.score = static_cast<uint32_t>(v[2]);
            r.results.push_back(res);
        }
        return true;
    }

    // "taken over STEP INPUTS": the first INPUTS inputs came at STEP or
    // before, the player's after them at STEP or later.
    bool taken_over(replay_record &r)
    {
        if (!lines.next_begins("taken over "))
            return true;
        lines.next(line);
        // Cut off by length because keyword compares a single field and this keyword is two words.
        // sizeof counts the closing zero, hence the 1 taken away.
        const std::vector<std::string> f = mwk_text_fields(line.substr(sizeof "taken over " - 1));
        uint64_t step = 0, inputs = 0;
        if (f.size() != 2 || !mwk_text_count(f[0], r.steps, step) || !mwk_text_count(f[1], r.inputs.size(), inputs))
            return fail("\"taken over\" takes a step of the game and a count of its inputs");
        // With inputs at steps 12, 12 and 40, "taken over 20 2" passes: the second came by 20 and
        // the third after it. A count of 1 fails, as the second input would be the player's at
        // step 12. The guards keep the index valid when the count is 0 or covers the whole list.
        if ((inputs > 0 && r.inputs[inputs - 1].step > step) || (inputs < r.inputs.size() && r.inputs[inputs].step < step))
            return fail("the inputs do not change hands at the step taken over");
        r.taken_over = 1;
        r.taken_over_step = static_cast<uint32_t>(step);
        r.taken_over_inputs = static_cast<uint32_t>(inputs);
        return true;
    }

    // "continued STEP" lines, the steps in order.
    bool continued(replay_record &r)
    {
        while (lines.next_begins("continued ")) {
            uint64_t step = 0;
            if (!number("continued", 0, r.steps, step))
                return false;
            if (!r.continued.empty() && step < r.continued.back())
                return fail("the steps the game was continued at are out of order");
            // Tested before the append, so the list can reach the limit itself but not pass it.
            if (r.continued.size() >= REPLAY_MAX_CONTINUED)
                return fail("continued more often than a replay can say");
            r.continued.push_back(static_cast<uint32_t>(step));
        }
        return true;
    }

    bool ending(replay_record &r)
    {
        uint64_t v = 0;
        if (!number("score", 0, UINT32_MAX, v))
            return false;
        r.score = static_cast<uint32_t>(v);
        if (!number("level", 1, REPLAY_MAX_LEVELS, v))
            return false;
        r.level = static_cast<int32_t>(v);
        if (format >= REPLAY_FORMAT_PLAY_ON && (!taken_over(r) || !continued(r)))
            return false;
        // From here `line` holds the next line not yet accepted: each optional line that matches
        // is replaced by the one after it, so the last test sees whatever should be "end".
        if (!lines.next(line)) {
            why = "the file ends before its \"end\" line";
            return false;
        }
        if (format >= REPLAY_FORMAT_CUT_SHORT && line == "cut short") {
            r.cut_short = 1;
            if (!lines.next(line)) {
                why = "the file ends before its \"end\" line";
                return false;
            }
        }
        if (line.compare(0, 5, "name ") == 0) {
            // Takes the rest of the line unsplit, so a name may contain spaces. The size test
            // below counts bytes: a letter of two UTF-8 bytes uses two of the nine.
            r.name = line.substr(5);
            if (r.name.empty() || r.name.size() >= REPLAY_NAME_SIZE || !printable_name(r.name))
                return fail("the name is not one to nine printable characters");
            if (!lines.next(line)) {
                why = "the file ends before its \"end\" line";
                return false;
            }
        }
        if (line != "end")
            return fail("\"end\" expected");
        return mwk_text_nothing_after(lines, why);
    }
};

}  // namespace

int replay_parse(const char *text, size_t size, replay_record &replay, std::string &why)
{
    if (!mwk_text_usable(text, size, REPLAY_MAX_BYTES, "longer than a replay can be", why))
        return 0;
    replay_parser p(text, size);
    // A fresh record, so that optional lines missing from the file leave defaults and not values
    // from the caller's old record.
    replay_record r;
    if (!p.header(r) || !p.inputs(r) || !p.results(r) || !p.ending(r)) {
        why = p.why;
        return 0;
    }
    replay = std::move(r);
    return 1;
}

// --- Checksums ---

uint32_t replay_crc32(const void *data, size_t size, uint32_t crc)
{
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        // Each entry is the remainder of one byte value, worked out bit by bit from the low end,
        // so the loop over the data needs one lookup per byte.
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        made = true;
    }
    const unsigned char *p = static_cast<const unsigned char *>(data);
    // Inverting on entry and on exit lets a result be passed back in to continue: the second
    // inversion is undone here. With no bytes, `crc` comes back unchanged.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ p[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

// --- Files ---

int replay_file_crc32(const char *path, uint32_t &crc)
{
    struct stat st;
    mwk_file_read_result result;
    const int fd = mwk_file_open_regular(path, st, result);
    if (fd < 0)
        return 0;
    uint32_t c = 0;
    char block[65536];
    size_t got = 0;
    bool sound = true;
    do {
        sound = mwk_file_read_up_to(fd, block, sizeof block, got);
        // A short block ends the file: 100000 bytes come as 65536 and 34464. A file of exactly
        // 65536 bytes takes a second, empty read, which leaves the checksum as it is.
        c = replay_crc32(block, got, c);
    } while (sound && got == sizeof block);
    // Closed before the result is looked at, so a failed read does not leak the descriptor.
    close(fd);
    if (!sound)
        return 0;
    crc = c;
    return 1;
}

int replay_read(const char *path, replay_record &replay, std::string &why)
{
    std::string text;
    switch (mwk_file_read_regular(path, REPLAY_MAX_BYTES, text)) {
    case MWK_FILE_READ: return replay_parse(text.data(), text.size(), replay, why);
    case MWK_FILE_NOT_REGULAR: why = "not a regular file"; return 0;
    case MWK_FILE_TOO_LONG: why = "longer than a replay can be"; return 0;
    case MWK_FILE_UNREADABLE: why = "cannot be read"; return 0;
    default: why = "cannot be opened"; return 0;
    }
}

int replay_write(const char *path, const replay_record &replay, std::string *why)
{
    // The whole text is built in memory before the replacement is called with it.
    return mwk_file_replace(path, replay_format(replay), why);
}
