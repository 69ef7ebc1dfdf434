#include "check.h"

#include <allegro.h>

#include <array>
#include <cctype>

#include "game/datafile_check.h"
#include "game/resources.h"

namespace {

enum { KCHK_MIN_SIZE = 3, KCHK_MAX_SIZE = 9 };

const char *const difficulty_names[3] = {"easy", "normal", "hard"};

// Blocks per kind (index 1..8).
std::array<int, 9> kind_counts(const klv_level &level)
{
    std::array<int, 9> counts{};
    for (uint8_t cell : level.cells)
        if (cell <= 8)
            counts[cell]++;
    return counts;
}

int kinds_used(const klv_level &level)
{
    const auto counts = kind_counts(level);
    int kinds = 0;
    for (int k = 1; k <= 8; ++k)
        kinds += counts[k] > 0;
    return kinds;
}

// Blocks of the kinds that have at least three: only these can ever be
// destroyed. A block in a plane run and a column run at once counts twice.
int destroyable(const klv_level &level)
{
    const auto counts = kind_counts(level);
    int blocks = 0;
    for (int k = 1; k <= 8; ++k)
        if (counts[k] >= 3)
            blocks += counts[k];
    return blocks;
}

std::string base_name(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool kchk_read_dat(const std::string &in, std::vector<kchk_entry> *out)
{
    // Checked first: Allegro's loader trusts the sizes inside the file.
    DATAFILE *dat = zk_datafile_load(in.c_str(), KESTRIX_LEVEL_PASSWORD, ZK_DATAFILE_LEVELS);
    if (!dat) {
        std::fprintf(stderr, "%s: cannot be read (missing, not a level file, or another password)\n",
                     in.c_str());
        return false;
    }
    int objects = 0;
    while (dat[objects].type != DAT_END)
        objects++;
    bool ok = true;
    if (objects == 0 || dat[0].size < 1) {
        std::fprintf(stderr, "%s: no level count\n", in.c_str());
        ok = false;
    }
    const int count = ok ? static_cast<const uint8_t *>(dat[0].dat)[0] : 0;
    for (int k = 1; k <= count && ok; k++) {
        kchk_entry e;
        e.name = in + ": level " + std::to_string(k);
        e.level_no = k;
        std::string error;
        if (k >= objects) {
            std::fprintf(stderr, "%s: missing\n", e.name.c_str());
            ok = false;
        } else if (!klv_decode(static_cast<const uint8_t *>(dat[k].dat),
                               static_cast<size_t>(dat[k].size), e.name, &e.level, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ok = false;
        } else {
            out->push_back(std::move(e));
        }
    }
    unload_datafile(dat);
    return ok;
}

int kchk_level_number(const std::string &path, int fallback)
{
    const std::string name = base_name(path);
    size_t digits = 0;
    while (digits < name.size() && digits < 3 && std::isdigit(static_cast<unsigned char>(name[digits])))
        digits++;
    if (digits == 0 || digits == name.size() || std::isdigit(static_cast<unsigned char>(name[digits])))
        return fallback;
    const int number = std::stoi(name.substr(0, digits));
    return number >= 1 && number <= 255 ? number : fallback;
}

std::string kchk_validate(const klv_level &level)
{
    const int n = level.size;
    if (n < KCHK_MIN_SIZE || n > KCHK_MAX_SIZE)
        return "size " + std::to_string(n) + " is outside " + std::to_string(KCHK_MIN_SIZE) +
               ".." + std::to_string(KCHK_MAX_SIZE);
    if (level.cells.size() != static_cast<size_t>(n) * n * n)
        return "the cube has " + std::to_string(level.cells.size()) + " cells";
    for (uint8_t cell : level.cells)
        if (cell > 8)
            return "a kind above 8";
    if (level.quota < KLV_MIN_BASE_QUOTA)
        return "quota 0 asks nothing";
    if (level.quota > KLV_MAX_BASE_QUOTA)
        return "quota " + std::to_string(level.quota) + " is above " +
               std::to_string(KLV_MAX_BASE_QUOTA);
    if (level.clock > KLV_MAX_CLOCK)
        return "clock " + std::to_string(level.clock) + " is above " + std::to_string(KLV_MAX_CLOCK);
    if (destroyable(level) == 0)
        return "no kind has three blocks: nothing can ever be destroyed";
    return "";
}

int kchk_run(const std::vector<kchk_entry> &entries, const kchk_budget &budget, FILE *out)
{
    int status = 0;
    // Per difficulty: blocks destroyed / scaled quota, and the final score.
    std::fprintf(out, "%-27s %4s %5s %6s  %-17s  %-17s  %-17s\n", "level", "size", "kinds",
                 "blocks", "easy got/q score", "normal got/q score", "hard got/q score");
    for (const kchk_entry &e : entries) {
        const std::string problem = kchk_validate(e.level);
        std::fprintf(out, "%2d %-24s %4d %5d %6d", e.level_no, base_name(e.name).c_str(),
                     e.level.size, kinds_used(e.level), destroyable(e.level));
        if (!problem.empty()) {
            std::fprintf(out, "  FAIL: %s\n", problem.c_str());
            status = 1;
            continue;
        }
        std::string lost;
        bool beyond = false;  // a quota above what the blocks can ever give
        for (int d = 1; d <= 3; ++d) {
            const kchk_outcome o = kchk_play(e.level, e.level_no, d, budget);
            std::fprintf(out, "  %3u/%-3u %9u", o.destroyed, o.quota, o.score);
            if (!o.won()) {
                lost += lost.empty() ? "" : ", ";
                lost += difficulty_names[d - 1];
                beyond = beyond || static_cast<int>(o.quota) > 2 * destroyable(e.level);
            }
        }
        if (lost.empty()) {
            std::fprintf(out, "  ok\n");
        } else {
            std::fprintf(out, "  FAIL: not won on %s", lost.c_str());
            if (beyond)
                std::fprintf(out, "; a quota above %d asks more than its %d destroyable blocks "
                                  "can give, counting each twice",
                             2 * destroyable(e.level), destroyable(e.level));
            std::fputc('\n', out);
            status = 1;
        }
        std::fflush(out);
    }
    return status;
}
