/*
 * Writes, reads, replaces and removes the one kept game as text. Reading goes through the file
 * checks, then kept_parser for the header lines, then replay_parse for the rest, and last
 * disagreement(), which holds header and replay against each other. The caller gets the raw text
 * with the game and hands it back to progress_kept_remove(), which deletes the file only if it
 * still holds those bytes. Saving and removing each look at the file and act on it under one
 * folder lock, so another copy that takes the lock cannot slip in between.
 */
#include "progress/kept_game.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/text_lines.h"
#include "progress/progress_files.h"

namespace {

const char HEADER[] = "kestrix-kept-game";
const char WHAT[] = "Kept game";

struct kept_parser : mwk_text_reader {
    using mwk_text_reader::mwk_text_reader;

    // Takes the next line as NAME NUMBER, so the header lines must come in the order header() asks
    // for them. The upper bound is checked by mwk_text_count, the lower one here: "level 0" is
    // refused because `low` is 1.
    bool value(const char *name, uint64_t low, uint64_t high, uint64_t &v)
    {
        if (!lines.next(line)) {
            why = std::string("the file ends before its \"") + name + "\" line";
            return false;
        }
        const std::vector<std::string> f = mwk_text_fields(line);
        if (f.size() != 2 || f[0] != name || !mwk_text_count(f[1], high, v) || v < low)
            return fail(std::string("\"") + name + "\" with a number from " + std::to_string(low) + " to " +
                        std::to_string(high) + " expected");
        return true;
    }

    bool header(progress_kept_game &g)
    {
        uint64_t format = 0, v = 0;
        // sizeof HEADER counts the closing null, which makes it 18, just the length of the
        // 17-letter name and its space. The same number is therefore where the format begins in
        // the substr below.
        if (!lines.next(line) || line.compare(0, sizeof HEADER, std::string(HEADER) + " ") != 0)
            return fail("not a kept game of this game");
        if (!mwk_text_count(line.substr(sizeof HEADER), 1000000, format) || format == 0)
            return fail("the format is no number");
        // With the format at 1, "0" was refused above as no number and "2" is refused here as
        // newer.
        if (format > PROGRESS_KEPT_FORMAT)
            return fail("made by a newer game");
        if (!value("level", 1, REPLAY_MAX_LEVELS, v))
            return false;
        g.level = static_cast<int32_t>(v);
        if (!value("score", 0, UINT32_MAX, v))
            return false;
        g.score = static_cast<uint32_t>(v);
        if (!value("continues", 0, PROGRESS_KEPT_MAX_CONTINUES, v))
            return false;
        // The cast loses nothing, since value() let through at most PROGRESS_KEPT_MAX_CONTINUES,
        // which is 3.
        g.continues = static_cast<int8_t>(v);
        if (!lines.next(line) || line != "replay" || !lines.fed)
            return fail("\"replay\" expected");
        return true;
    }
};

// The level a game's replay stands at when it stops at a level's start:
// after a level cleared the next one, after one missed (or restarted) the
// same one again, and before any the level it started at.
int32_t level_after(const replay_record &r)
{
    if (r.results.empty())
        return r.start_level;
    // Only the last result counts: level 3 cleared gives 4, level 3 missed gives 3.
    const replay_level_result &last = r.results.back();
    return last.cleared ? last.level + 1 : last.level;
}

// What makes the header and the replay one game.
const char *disagreement(const progress_kept_game &g)
{
    const replay_record &r = g.replay;
    if (r.cut_short || !r.name.empty())
        return "its replay is of a game that ended";
    // Both the replay's own `level` and the one worked out from its results must match the header.
    if (r.level != g.level || level_after(r) != g.level)
        return "its level is not the one its replay stands at";
    // The last result's score is compared only if that level was cleared; after a missed level the
    // replay's total alone must match.
    if (r.score != g.score || (!r.results.empty() && r.results.back().cleared && r.results.back().score != g.score))
        return "its score is not the one its replay stands at";
    return nullptr;
}

}  // namespace

std::string progress_kept_format(const progress_kept_game &g)
{
    char head[160];
    // The longest head these types allow is 77 characters, so 160 leaves room. A new header line
    // must be added here and in header(), at the same place in the order.
    std::snprintf(head, sizeof head, "%s %d\nlevel %d\nscore %u\ncontinues %d\nreplay\n", HEADER,
                  static_cast<int>(PROGRESS_KEPT_FORMAT), static_cast<int>(g.level), static_cast<unsigned>(g.score),
                  static_cast<int>(g.continues));
    return head + replay_format(g.replay);
}

int progress_kept_parse(const char *text, size_t size, progress_kept_game &game, std::string &why)
{
    if (!mwk_text_usable(text, size, PROGRESS_KEPT_MAX_BYTES, "longer than a kept game can be", why))
        return 0;
    kept_parser p(text, size);
    // Everything is read into a local game and moved out at the very end, which is what keeps the
    // caller's `game` unchanged on each refusal.
    progress_kept_game g;
    if (!p.header(g)) {
        why = p.why;
        return 0;
    }
    // After header() the reader stands just behind the "replay" line, so the replay gets the
    // remaining size - head bytes.
    const size_t head = static_cast<size_t>(p.lines.at - text);
    std::string replay_why;
    if (!replay_parse(p.lines.at, size - head, g.replay, replay_why)) {
        why = "its replay: " + replay_why;
        return 0;
    }
    if (const char *wrong = disagreement(g)) {
        why = wrong;
        return 0;
    }
    game = std::move(g);
    return 1;
}

int progress_kept_read(progress_kept_game &game, std::string &text)
{
    const std::string path = mwk_path(MWK_FILE_KEPT_GAME);
    std::string bytes, why;
    // progress_file_read has already dealt with a file it could not take, so nothing more is
    // logged here. Only text that was read but does not parse is refused below.
    if (path.empty() || progress_file_read(path, WHAT, PROGRESS_KEPT_MAX_BYTES, bytes) != MWK_FILE_READ)
        return 0;
    if (!progress_kept_parse(bytes.data(), bytes.size(), game, why)) {
        progress_file_refuse(path, WHAT, why);
        return 0;
    }
    text = std::move(bytes);
    return 1;
}

int progress_kept_save(const std::string &text, int replace)
{
    const std::string path = mwk_path(MWK_FILE_KEPT_GAME);
    std::string why = "no folder is known for it";
    int saved = 0;
    if (!path.empty()) {
        const std::string target = mwk_file_target(path.c_str());
        // Taken before the file is looked at, so that the test for an existing game and the write
        // count as one step.
        const int lock = mwk_file_lock_folder(target.empty() ? path.c_str() : target.c_str());
        struct stat st;
        mwk_file_read_result there;
        // Opened only to learn whether something is there; the descriptor is closed at once and
        // nothing is read.
        const int fd = mwk_file_open_regular(path.c_str(), st, there);
        if (fd >= 0)
            close(fd);
        // Anything but a missing file counts as a kept game, even one that cannot be opened, so
        // without `replace` it is not written over.
        if (!replace && there != MWK_FILE_MISSING)
            why = "another game is kept already";
        else
            saved = mwk_file_replace(path.c_str(), text, &why);
        mwk_file_unlock(lock);
    }
    if (saved)
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s", "Game kept to be continued");
    else
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Game not kept in %s: %s", path.c_str(), why.c_str());
    return saved;
}

int progress_kept_remove(const std::string &text)
{
    const std::string path = mwk_path(MWK_FILE_KEPT_GAME);
    if (path.empty())
        return 0;
    const std::string target = mwk_file_target(path.c_str());
    const int lock = mwk_file_lock_folder(target.empty() ? path.c_str() : target.c_str());
    std::string there;
    // The whole text is compared under the lock. If it differs or cannot be read, `same` is false
    // and std::remove is not reached.
    const bool same = mwk_file_read_regular(path.c_str(), PROGRESS_KEPT_MAX_BYTES, there) == MWK_FILE_READ &&
                      there == text;
    const bool removed = same && std::remove(target.c_str()) == 0;
    mwk_file_unlock(lock);
    if (!same)
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s", "The kept game was changed by another copy of the game, it stays");
    return removed ? 1 : 0;
}

void progress_kept_refuse(const std::string &why)
{
    const std::string path = mwk_path(MWK_FILE_KEPT_GAME);
    if (!path.empty())
        progress_file_refuse(path, WHAT, why);
}
