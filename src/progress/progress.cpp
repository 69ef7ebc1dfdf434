/*
 * Holds the levels reached and the best points in `progress`, and carries them to and from a text
 * file. progress_read() fills the record at start-up; progress_reach() and progress_note_best()
 * raise values in memory only, and progress_save() must follow for them to last. A save locks the
 * folder, merges in what the file holds by then and replaces it. Text is parsed into a fresh
 * record, so a refused file changes no value. Meeting a newer game's file sets file_is_newer,
 * which stops saves until progress_read() runs again.
 */
#include "progress/progress.h"

#include <cstdio>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/text_lines.h"
#include "progress/progress_files.h"

progress_record progress;

namespace {

const char HEADER[] = "kestrix-progress";
// This text is also the mark progress_newer() looks for in a reason, so no other reason may
// contain it, or a damaged file would be taken for a newer one.
const char NEWER[] = "made by a newer game";

// Set when the file holds what a newer game wrote: this game then never
// saves over it.
bool file_is_newer = false;

// Guards the array indexes: difficulty d is stored at d - 1, while level l is stored at l itself
// and slot 0 stays unused.
bool in_range(int difficulty, int level)
{
    return difficulty >= 1 && difficulty <= PROGRESS_DIFFICULTIES && level >= 1 && level <= PROGRESS_MAX_LEVEL;
}

struct progress_parser : mwk_text_reader {
    using mwk_text_reader::mwk_text_reader;

    bool header()
    {
        uint64_t format = 0;
        if (!lines.next(line)) {
            why = "empty";
            return false;
        }
        const std::vector<std::string> f = mwk_text_fields(line);
        if (f.size() != 2 || f[0] != HEADER)
            return fail("not a progress file of this game");
        if (!mwk_text_count(f[1], 1000000, format) || format == 0)
            return fail("the format is no number");
        // Tested before any entry is read: a newer file may hold lines entry() does not know, and
        // would then be set aside as damaged instead of left alone.
        if (format > PROGRESS_FORMAT)
            return fail(NEWER);
        return true;
    }

    // "reached D L" or "best D L P"; each difficulty's reach and each
    // level's best given once.
    bool entry(progress_record &r, bool seen_reached[], std::vector<bool> &seen_best)
    {
        const std::vector<std::string> f = mwk_text_fields(line);
        const bool reached = !f.empty() && f[0] == "reached";
        const bool best = !f.empty() && f[0] == "best";
        if (!reached && !best)
            return fail("\"reached\", \"best\" or \"end\" expected");
        // The count includes the first word: "reached 1 5" has 3 fields and "best 1 3 4120" has 4.
        // The fields read below exist only because of this test.
        if (f.size() != (reached ? 3u : 4u))
            return fail(reached ? "\"reached\" takes a difficulty and a level"
                                : "\"best\" takes a difficulty, a level and the points");
        uint64_t d = 0, l = 0, points = 0;
        if (!mwk_text_count(f[1], PROGRESS_DIFFICULTIES, d) || d == 0)
            return fail("the difficulty must be 1, 2 or 3");
        if (!mwk_text_count(f[2], PROGRESS_MAX_LEVEL, l) || l == 0)
            return fail("the level must be a number from 1 to 255");
        if (reached) {
            if (seen_reached[d - 1])
                return fail("a difficulty reached twice");
            seen_reached[d - 1] = true;
            r.reached[d - 1] = static_cast<int32_t>(l);
            return true;
        }
        // Zero is refused because 0 in the record means no best yet; progress_format writes no
        // line for it.
        if (!mwk_text_count(f[3], UINT32_MAX, points) || points == 0)
            return fail("the points must be a number from 1 to 4294967295");
        // One flat index for each pair of difficulty and level: "best 2 3 500" gives 1 * 256 + 3 =
        // 259. The highest, for 3 and 255, is 767, the last of the 768 flags.
        const size_t at = (d - 1) * (PROGRESS_MAX_LEVEL + 1) + l;
        if (seen_best[at])
            return fail("a level's best given twice");
        seen_best[at] = true;
        r.best[d - 1][l] = static_cast<uint32_t>(points);
        return true;
    }

    bool body(progress_record &r)
    {
        // The flags are needed because the record cannot show a repeat: "reached 1 1" leaves the
        // same value as no line at all.
        bool seen_reached[PROGRESS_DIFFICULTIES] = {};
        std::vector<bool> seen_best(PROGRESS_DIFFICULTIES * (PROGRESS_MAX_LEVEL + 1));
        for (;;) {
            if (!lines.next(line)) {
                why = "the file ends before its \"end\" line";
                return false;
            }
            // "end" must be the last line. Without it the text is refused, so a file cut off
            // between two entries does not pass for a whole one.
            if (line == "end" && lines.fed)
                return mwk_text_nothing_after(lines, why);
            if (!entry(r, seen_reached, seen_best))
                return false;
        }
    }
};

const char WHAT[] = "Progress file";

// The file at `path` as a record: MWK_FILE_READ and the record; a file that
// is there but holds no progress gives MWK_FILE_UNREADABLE and `why`.
mwk_file_read_result read_file(const std::string &path, progress_record &r, std::string &why)
{
    std::string text;
    const mwk_file_read_result got = progress_file_read(path, WHAT, PROGRESS_MAX_BYTES, text);
    // `why` stays empty here, as progress_file_read has logged the trouble itself. Callers rely on
    // that: MWK_FILE_UNREADABLE with a reason means bad content, without one a failed read.
    if (got != MWK_FILE_READ)
        return got;
    return progress_parse(text.data(), text.size(), r, why) ? MWK_FILE_READ : MWK_FILE_UNREADABLE;
}

// A file that is no progress of this game: moved aside, so that the save
// does not take its place; a newer game's is left as it is, unsaved over.
void refuse(const std::string &path, const std::string &why)
{
    if (!progress_newer(why)) {
        progress_file_refuse(path, WHAT, why);
        return;
    }
    // The file is not moved, so this flag is what keeps progress_save() from replacing it.
    file_is_newer = true;
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s %s left as it is (%s): progress is not saved", WHAT, path.c_str(),
            why.c_str());
}

}  // namespace

std::string progress_format(const progress_record &r)
{
    std::string out = std::string(HEADER) + " " + std::to_string(PROGRESS_FORMAT) + "\n";
    char line[64];
    for (int d = 1; d <= PROGRESS_DIFFICULTIES; ++d) {
        std::snprintf(line, sizeof line, "reached %d %d\n", d, static_cast<int>(r.reached[d - 1]));
        out += line;
    }
    // Levels without a best are left out. Even with all 765 written, at no more than 22 characters
    // a line, the text stays far below PROGRESS_MAX_BYTES.
    for (int d = 1; d <= PROGRESS_DIFFICULTIES; ++d)
        for (int l = 1; l <= PROGRESS_MAX_LEVEL; ++l)
            if (r.best[d - 1][l]) {
                std::snprintf(line, sizeof line, "best %d %d %u\n", d, l, static_cast<unsigned>(r.best[d - 1][l]));
                out += line;
            }
    return out + "end\n";
}

int progress_parse(const char *text, size_t size, progress_record &record, std::string &why)
{
    if (!mwk_text_usable(text, size, PROGRESS_MAX_BYTES, "longer than 64 KiB", why))
        return 0;
    progress_parser p(text, size);
    progress_record r;
    if (!p.header() || !p.body(r)) {
        why = p.why;
        return 0;
    }
    record = r;
    return 1;
}

bool progress_newer(const std::string &why) { return why.find(NEWER) != std::string::npos; }

// Takes the higher value slot by slot, so the order of merging does not matter and merging the
// same file twice changes nothing: 5 and 3 give 5 either way.
void progress_merge(progress_record &into, const progress_record &other)
{
    for (int d = 0; d < PROGRESS_DIFFICULTIES; ++d) {
        if (other.reached[d] > into.reached[d])
            into.reached[d] = other.reached[d];
        for (int l = 0; l <= PROGRESS_MAX_LEVEL; ++l)
            if (other.best[d][l] > into.best[d][l])
                into.best[d][l] = other.best[d][l];
    }
}

int progress_read()
{
    // Cleared first, so that the flag speaks of the file as it is now and not of an earlier read.
    file_is_newer = false;
    const std::string path = mwk_path(MWK_FILE_PROGRESS);
    progress_record r;
    std::string why;
    // With no path known this counts as a missing file: `progress` keeps what it had and 0 is
    // returned.
    const mwk_file_read_result got = path.empty() ? MWK_FILE_MISSING : read_file(path, r, why);
    if (got == MWK_FILE_UNREADABLE && !why.empty())
        refuse(path, why);
    if (got != MWK_FILE_READ)
        return 0;
    progress = r;
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s", "Progress read");
    return 1;
}

int progress_save()
{
    const std::string path = mwk_path(MWK_FILE_PROGRESS);
    std::string why = "no folder is known for it";
    int saved = 0;
    if (file_is_newer) {
        why = "the file there was made by a newer game";
    } else if (!path.empty()) {
        const std::string target = mwk_file_target(path.c_str());
        // Another copy of the game does the same read, merge and write: one at a time.
        const int lock = mwk_file_lock_folder(target.empty() ? path.c_str() : target.c_str());
        progress_record there;
        std::string damage;
        // Read again under the lock, since another copy may have saved after our last read. The
        // merge goes into `progress` itself, so the higher values stay in memory even if the write
        // then fails.
        const mwk_file_read_result got = read_file(path, there, damage);
        if (got == MWK_FILE_READ)
            progress_merge(progress, there);
        else if (got == MWK_FILE_UNREADABLE && !damage.empty())
            refuse(path, damage);
        // The flag is tested a second time because refuse() just above may have set it.
        saved = !file_is_newer && mwk_file_replace(path.c_str(), progress_format(progress), &why);
        mwk_file_unlock(lock);
    }
    if (!saved)
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Progress not saved to %s: %s", path.c_str(), why.c_str());
    return saved;
}

int32_t progress_reached(int difficulty)
{
    // Level 1 is passed only to have the difficulty checked; an unknown difficulty answers 1, the
    // level a new record starts with.
    return in_range(difficulty, 1) ? progress.reached[difficulty - 1] : 1;
}

uint32_t progress_best(int difficulty, int level)
{
    return in_range(difficulty, level) ? progress.best[difficulty - 1][level] : 0;
}

int progress_reach(int difficulty, int level)
{
    // The range test must come first, since the comparison after it indexes the array with
    // `difficulty`.
    if (!in_range(difficulty, level) || level <= progress.reached[difficulty - 1])
        return 0;
    progress.reached[difficulty - 1] = level;
    return 1;
}

int progress_note_best(int difficulty, int level, uint32_t points)
{
    // Equal points do not count as growth, so repeating a best asks for no save, and 0 points are
    // not noted.
    if (!in_range(difficulty, level) || points <= progress.best[difficulty - 1][level])
        return 0;
    progress.best[difficulty - 1][level] = points;
    return 1;
}
