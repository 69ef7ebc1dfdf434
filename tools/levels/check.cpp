/*
 * Loads levels from a data file, rejects those that are unsound on paper, and has the checker's
 * players play the rest to prove them winnable. Entries go through kchk_run: kchk_validate comes
 * first, and a level that passes it is played on all three difficulties by the whole set of
 * players. A row fails when a player that kchk_required names for that level and difficulty falls
 * short of the quota. One failure sets the exit status to 1 but does not stop the run, so a single
 * report covers all entries.
 */
#include "check.h"

#include <allegro.h>

#include <array>
#include <cctype>

#include "game/datafile_check.h"
#include "game/level_data.h"

namespace {

enum { KCHK_MIN_SIZE = 3, KCHK_MAX_SIZE = 9 };

const char *const difficulty_names[3] = {"easy", "normal", "hard"};

// Blocks per kind (index 1..8).
std::array<int, 9> kind_counts(const klv_level &level)
{
    // Slot 0 collects cells of value 0, which the callers skip by starting at 1. Values above 8
    // are dropped rather than indexed, because kchk_run prints these counts even for a level that
    // failed validation for such a kind.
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
    // With five blocks of kind 1 and two of kind 2 the result is 5: the pair can never form a run
    // of three.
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

// Object 0 carries the level count in its first byte, and level k is object k. Reading stops at
// the first bad level, and entries pushed before it stay in `out`, so a caller must look at the
// result before using them.
bool kchk_read_dat(const std::string &in, std::vector<kchk_entry> *out)
{
    // Checked first: Allegro's loader trusts the sizes inside the file.
    DATAFILE *dat = zk_datafile_load(in.c_str(), KESTRIX_LEVEL_PASSWORD, ZK_DATAFILE_LEVELS);
    if (!dat) {
        std::fprintf(stderr, "%s: cannot be read (missing, not a level file, or another password)\n",
                     in.c_str());
        return false;
    }
    // The array carries no length of its own; the DAT_END entry closes it. The count includes
    // object 0, so a file with three objects holds levels 1 and 2 at most.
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
        // Tested before dat[k] is touched, since the stored count may promise more levels than
        // there are objects.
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
    // Reached after success and failure alike once the file has loaded, so the loop sets `ok`
    // instead of returning.
    unload_datafile(dat);
    return ok;
}

int kchk_level_number(const std::string &path, int fallback)
{
    const std::string name = base_name(path);
    size_t digits = 0;
    // The cast matters because isdigit is undefined for negative char values, which bytes above
    // 127 can give.
    while (digits < name.size() && digits < 3 && std::isdigit(static_cast<unsigned char>(name[digits])))
        digits++;
    // A number counts only when one to three digits are followed by something else. "07-a.lvl"
    // passes with 7, while "1234-a.lvl" stops after three digits, sees a fourth and takes the
    // fallback, as does a name made of digits alone.
    if (digits == 0 || digits == name.size() || std::isdigit(static_cast<unsigned char>(name[digits])))
        return fallback;
    // Three digits at most, so stoi can neither throw nor overflow here. Values such as 000 or 300
    // then fall outside 1..255 and give the fallback.
    const int number = std::stoi(name.substr(0, digits));
    return number >= 1 && number <= 255 ? number : fallback;
}

// The first problem found is the one reported. Size is checked before the cell count that is
// derived from it, and the kinds before destroyable(), which ignores values above 8.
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

// On easy, level 3 must be won by greedy, beginner and human, but level 6 only by greedy and
// human. An unlisted player is never required.
bool kchk_required(int player, int difficulty, int level_no)
{
    switch (player) {
    case KCHK_PLAYER_GREEDY: return true;
    case KCHK_PLAYER_BEGINNER: return difficulty == 1 && level_no <= KCHK_BEGINNER_LEVELS;
    case KCHK_PLAYER_HUMAN: return difficulty <= 2;
    case KCHK_PLAYER_FAST: return difficulty == 3;
    default: return false;
    }
}

kchk_outcome kchk_play_as(int player, const klv_level &level, int level_no, int difficulty,
                          const kchk_budget &budget)
{
    if (player == KCHK_PLAYER_GREEDY)
        return kchk_play(level, level_no, difficulty, budget);
    // Greedy is player 0 and has no pace, so the paced players sit one lower in kchk_paces: player
    // 1 uses entry 0. The player enum and that table must keep the same order.
    return kchk_play_paced(level, level_no, difficulty, kchk_paces[player - 1]);
}

namespace {

// One cell of the table: blocks destroyed, '*' when this player must win
// here, and the idle seconds it needed to reach the quota ('-' never).
void print_player(FILE *out, const kchk_outcome &o, bool required)
{
    // Zero is free to mean "never" because seconds are counted from 1.
    const int need = o.seconds_to_quota();
    const std::string seconds = need ? std::to_string(need) + "s" : "-";
    std::fprintf(out, "  %4u%c%4s", o.destroyed, required ? '*' : ' ', seconds.c_str());
}

// Plays one level on one difficulty with every player and prints its line;
// false when a player that must win this one does not.
bool check_difficulty(const kchk_entry &e, int d, const kchk_budget &budget, FILE *out)
{
    std::fprintf(out, "%2d %-24s %4d %5d %6d  %-6s", e.level_no, base_name(e.name).c_str(),
                 e.level.size, kinds_used(e.level), destroyable(e.level), difficulty_names[d - 1]);
    std::vector<kchk_outcome> outcomes;
    for (int p = 0; p < KCHK_PLAYERS; ++p)
        outcomes.push_back(kchk_play_as(p, e.level, e.level_no, d, budget));
    // Every player plays the same clock and quota.
    const int quota = static_cast<int>(outcomes.front().quota);
    std::fprintf(out, " %5d %5d", outcomes.front().clock, quota);
    std::string short_of;
    for (int p = 0; p < KCHK_PLAYERS; ++p) {
        const bool required = kchk_required(p, d, e.level_no);
        print_player(out, outcomes[p], required);
        if (required && !outcomes[p].won()) {
            short_of += short_of.empty() ? "" : ", ";
            short_of += kchk_player_names[p];
        }
    }
    if (short_of.empty()) {
        std::fprintf(out, "  ok\n");
        return true;
    }
    std::fprintf(out, "  FAIL: %s short", short_of.c_str());
    // Since a block can count twice, twice the destroyable blocks is the ceiling: with 30 of them,
    // a quota of 61 is out of reach for any player. The hint tells a bad quota from a level that
    // is merely too hard.
    if (quota > 2 * destroyable(e.level))
        std::fprintf(out, "; a quota above %d asks more than its %d destroyable blocks "
                          "can give, counting each twice",
                     2 * destroyable(e.level), destroyable(e.level));
    std::fputc('\n', out);
    return false;
}

}  // namespace

const char *const kchk_player_names[KCHK_PLAYERS] = {"greedy", "beginner", "human", "fast"};

int kchk_run(const std::vector<kchk_entry> &entries, const kchk_budget &budget, FILE *out)
{
    int status = 0;
    // The widths must match the rows: 27 here covers the number, a space and the 24-wide name, and
    // each player's heading takes 11 characters like print_player's output.
    std::fprintf(out, "%-27s %4s %5s %6s  %-6s %5s %5s", "level", "size", "kinds", "blocks",
                 "diff", "clock", "quota");
    for (int p = 0; p < KCHK_PLAYERS; ++p)
        std::fprintf(out, "  %-9s", kchk_player_names[p]);
    std::fprintf(out, "  result\n");
    for (const kchk_entry &e : entries) {
        const std::string problem = kchk_validate(e.level);
        if (!problem.empty()) {
            std::fprintf(out, "%2d %-24s %4d %5d %6d  FAIL: %s\n", e.level_no,
                         base_name(e.name).c_str(), e.level.size, kinds_used(e.level),
                         destroyable(e.level), problem.c_str());
            status = 1;
            // An unsound level gets one line and is never played.
            continue;
        }
        // A loss on one difficulty does not skip the others, so the report shows all three.
        for (int d = 1; d <= 3; ++d)
            if (!check_difficulty(e, d, budget, out))
                status = 1;
        // Playing is slow, so finished rows are pushed out before the next level starts.
        std::fflush(out);
    }
    return status;
}
