#include "sim_level.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "game/game.h"
#include "game/level.h"
#include "game/resources.h"

namespace {

bool fail(std::string *error, const std::string &where, const std::string &what)
{
    *error = where + ": " + what;
    return false;
}

// Parses a number token of 0..max; false when it is not one.
bool number(const std::string &token, int max, int *value)
{
    if (token.empty() || token.size() > 4)
        return false;
    for (char c : token)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    *value = std::stoi(token);
    return *value <= max;
}

std::vector<std::string> words(const std::string &line)
{
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The level source format: size, clock and quota lines, then for every plane
// a 'plane P' line and N rows of N cells, back row first ('.' or 0 empty).
bool parse_source(std::istream &in, const std::string &name, sim_level *out, std::string *error)
{
    int line_no = 0, size = 0, clock = -1, quota = -1, plane = -1, row = 0;
    std::vector<bool> seen;
    for (std::string line; std::getline(in, line);) {
        ++line_no;
        const std::string where = name + ":" + std::to_string(line_no);
        const std::vector<std::string> w = words(line);
        if (w.empty())
            continue;
        if (plane >= 0 && row < size) {
            if (static_cast<int>(w.size()) != size)
                return fail(error, where, "a row needs " + std::to_string(size) + " cells");
            for (int x = 0; x < size; ++x) {
                int kind = 0;
                if (w[x] != "." && !number(w[x], 8, &kind))
                    return fail(error, where, "a cell is '.' or a kind 0..8, not '" + w[x] + "'");
                out->cells[plane * size * size + x + row * size] = static_cast<uint8_t>(kind);
            }
            ++row;
            continue;
        }
        int value = 0;
        if (w.size() != 2)
            return fail(error, where, "expected 'size', 'clock', 'quota' or 'plane' and one number");
        if (w[0] == "size" && size == 0) {
            if (!number(w[1], 255, &value) || value < 1)
                return fail(error, where, "size is 1..255");
            size = value;
            out->cells.assign(static_cast<size_t>(size) * size * size, 0);
            seen.assign(size, false);
        } else if (w[0] == "clock" && number(w[1], 255, &value)) {
            clock = value;
        } else if (w[0] == "quota" && number(w[1], 255, &value)) {
            quota = value;
        } else if (w[0] == "plane" && size > 0 && number(w[1], size - 1, &value) && !seen[value]) {
            plane = value;
            seen[value] = true;
            row = 0;
        } else {
            return fail(error, where, "unexpected '" + w[0] + " " + w[1] + "'");
        }
    }
    const std::string end = name + ":" + std::to_string(line_no);
    if (size == 0 || clock < 0 || quota < 0)
        return fail(error, end, "size, clock and quota are all needed");
    if (plane >= 0 && row < size)
        return fail(error, end, "plane " + std::to_string(plane) + " is cut short");
    for (int p = 0; p < size; ++p)
        if (!seen[p])
            return fail(error, end, "plane " + std::to_string(p) + " is missing");
    out->size = static_cast<uint8_t>(size);
    out->clock = static_cast<uint8_t>(clock);
    out->quota = static_cast<uint8_t>(quota);
    return true;
}

}  // namespace

bool sim_level_read(const std::string &path, int, sim_level *out, std::string *error)
{
    std::ifstream in(path);
    if (!in)
        return fail(error, path, "cannot be read");
    return parse_source(in, path, out, error);
}

int sim_level_install(const sim_level &level)
{
    if (!zk_level_setup(level.size))
        return 0;
    const int n = level.size;
    for (int p = 0; p < n; ++p)
        for (int k = 0; k < n * n; ++k) {
            zk_block &b = zk_game.level->planes[p]->blocks[k];
            b = zk_block{};
            b.tex = level.cells[p * n * n + k];
        }
    const zk_level_limits limits =
        zk_level_scale(zk_game.level_no, zk_game.difficulty, level.clock, level.quota);
    zk_game.clock = zk_game.clock_start = static_cast<int8_t>(limits.clock);
    zk_game.quota = limits.quota;
    return 1;
}
