// The player's progress and the kept game as files: what is written reads
// back the same, two copies of the game merge their progress, and every file
// that is damaged, too long or no regular file leaves nothing read, with a
// line in the log, moved aside where it is a file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/paths.h"
#include "log_capture.h"
#include "program_state.h"
#include "progress/kept_game.h"
#include "progress/progress.h"

namespace fs = std::filesystem;

namespace {

// Takes the progress record and the kept game through their text form in memory, then through real
// files. A good text must come back byte for byte, and tables of bad texts must give exact
// reasons. File tests use relative paths under user/, which reach a scratch folder because the
// fixture's SetUp makes it the current one. Progress tests share the global `progress`, which
// progress_read fills and progress_save merges with the file, so it is emptied before a saved file
// is read back. Reasons count lines from 1, so a line added to this text shifts the numbers
// expected below.
const char *const PROGRESS_TEXT =
    "kestrix-progress 1\n"
    "reached 1 5\n"
    "reached 2 1\n"
    "reached 3 2\n"
    "best 1 1 4120\n"
    "best 1 5 90\n"
    "best 3 2 7\n"
    "end\n";

// Swaps the first match alone, so a `from` that occurs twice must carry enough of its surroundings
// to pick the right one. A `from` that is missing fails the test, since the case would otherwise
// run on an unspoiled text. The check is an EXPECT because gtest's ASSERT cannot be used in a
// function that returns a value.
std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the next call reads it. Binary mode writes them unchanged, and a file already there is
// replaced.
void write(const fs::path &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

// A file that cannot be opened reads as an empty string, so comparing with a text that is not
// empty also proves that the file is there.
std::string read(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A game kept at the start of level 3 after two levels cleared.
progress_kept_game kept_sample()
{
    progress_kept_game k;
    // Level and score stand both here and in the replay below, and progress_kept_parse refuses a
    // text where the two differ. Change them in pairs: level 3 with r.level, 2400 with r.score.
    k.level = 3;
    k.score = 2400;
    k.continues = 2;
    replay_record &r = k.replay;
    r.game = "1.03";
    r.levels_crc = 0x1234abcd;
    r.difficulty = 1;
    r.steps = 900;
    r.inputs = {{10, 64}, {400, 64}, {880, 64}};
    // Level 1 missed at 800 points, level 1 cleared at 1000, level 2 cleared at 2400: the game
    // stands at level 3 with 2400. No name is set, because a replay with a name counts as a game
    // that ended and cannot be a kept one.
    r.results = {{1, 0, 800}, {1, 1, 1000}, {2, 1, 2400}};
    r.score = 2400;
    r.level = 3;
    return k;
}

// Each test in a scratch folder with user/, as the game runs from a source tree.
class ProgressFiles : public kx::fresh_state_test {
protected:
    void SetUp() override
    {
        kx::fresh_state_test::SetUp();
        // The process id keeps test programs running at the same time out of each other's folder.
        // An id can come round again, so whatever an earlier run left there is removed first.
        dir_ = fs::temp_directory_path() / ("kestrix-progress-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "user");
        // Must be noted before the folder changes, as TearDown has no other way back.
        old_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override
    {
        // Leaves the scratch folder before removing it, so that the process does not stand in a
        // folder that is gone.
        fs::current_path(old_);
        fs::remove_all(dir_);
        kx::fresh_state_test::TearDown();
    }
    fs::path dir_, old_;
    // Relative on purpose: resolved at each use against the current folder, which SetUp has set by
    // the time a test body runs.
    const fs::path file_ = "user/progress.txt";
    const fs::path kept_ = "user/kept-game.txt";
};

TEST(Progress, WrittenTextReadsBackAndValuesOnlyGrow)
{
    progress_record r;
    std::string why;
    ASSERT_EQ(progress_parse(PROGRESS_TEXT, std::string(PROGRESS_TEXT).size(), r, why), 1) << why;
    // `reached` counts difficulties from 0, so "reached 1 5" lands in reached[0]. In `best` the
    // difficulty is shifted in the same way but the level is not: "best 1 1 4120" is best[0][1].
    EXPECT_EQ(r.reached[0], 5);
    EXPECT_EQ(r.reached[2], 2);
    EXPECT_EQ(r.best[0][1], 4120u);
    EXPECT_EQ(progress_format(r), PROGRESS_TEXT);
    // An empty record still has its three "reached" lines, as level 1 is open from the start,
    // while a level without a best gets no line.
    EXPECT_EQ(progress_format(progress_record{}),
              "kestrix-progress 1\nreached 1 1\nreached 2 1\nreached 3 1\nend\n");

    // The calls below work on the global record, so it is given the parsed one: difficulty 1
    // reached level 5, with a best of 4120 on level 1. Their result is 1 where the value rose and
    // 0 where nothing changed.
    progress = r;
    EXPECT_EQ(progress_reach(1, 4), 0);  // lower than reached
    EXPECT_EQ(progress_reach(1, 6), 1);
    EXPECT_EQ(progress_reached(1), 6);
    EXPECT_EQ(progress_note_best(1, 1, 4000), 0);
    EXPECT_EQ(progress_note_best(1, 1, 5000), 1);
    EXPECT_EQ(progress_best(1, 1), 5000u);
    EXPECT_EQ(progress_reach(4, 2), 0);  // no such difficulty
    // Levels end at 255; 256 is turned down by the result 0.
    EXPECT_EQ(progress_note_best(1, 256, 1), 0);
    // A difficulty that does not exist answers 1, the same as one where nothing has been reached.
    EXPECT_EQ(progress_reached(0), 1);

    // Merging keeps the higher of each value, whichever side holds it.
    progress_record other;
    other.reached[1] = 7;
    other.best[0][1] = 10;
    other.best[1][3] = 300;
    // The first argument takes the result. Its reached[0] rises from 1 to 6 and best[0][1] from 10
    // to 5000, while its own 7 and 300 stay because `progress` holds less there.
    progress_merge(other, progress);
    EXPECT_EQ(other.reached[0], 6);
    EXPECT_EQ(other.reached[1], 7);
    EXPECT_EQ(other.best[0][1], 5000u);
    EXPECT_EQ(other.best[1][3], 300u);
}

TEST(Progress, BadTextsAreRefusedWithAReasonAndTheRecordKept)
{
    const std::string text = PROGRESS_TEXT;
    const struct {
        const char *what;
        std::string text;
        const char *reason;
    } cases[] = {
        {"empty", "", "empty"},
        {"another file", "[Video]\nWidth=640\n", "line 1: not a progress file of this game"},
        {"a newer format", replaced(text, "progress 1", "progress 2"), "line 1: made by a newer game"},
        {"cut short", text.substr(0, text.find("best 3")), "the file ends before its \"end\" line"},
        {"cut inside a line", text.substr(0, text.find("best 3") + 4),
         "line 7: the file ends early, in the middle of this line"},
        {"an unknown line", replaced(text, "best 1 5 90", "score 90"),
         "line 6: \"reached\", \"best\" or \"end\" expected"},
        {"a level past any set", replaced(text, "reached 1 5", "reached 1 256"),
         "line 2: the level must be a number from 1 to 255"},
        {"level 0", replaced(text, "best 1 5 90", "best 1 0 90"), "line 6: the level must be a number from 1 to 255"},
        {"difficulty 4", replaced(text, "reached 3 2", "reached 4 2"), "line 4: the difficulty must be 1, 2 or 3"},
        {"a negative level", replaced(text, "reached 1 5", "reached 1 -5"),
         "line 2: the level must be a number from 1 to 255"},
        {"no points", replaced(text, "best 1 5 90", "best 1 5 0"),
         "line 6: the points must be a number from 1 to 4294967295"},
        {"points past 32 bits", replaced(text, "best 1 5 90", "best 1 5 4294967296"),
         "line 6: the points must be a number from 1 to 4294967295"},
        {"a difficulty twice", replaced(text, "reached 2 1", "reached 1 1"), "line 3: a difficulty reached twice"},
        {"a best twice", replaced(text, "best 1 5 90", "best 1 1 90"), "line 6: a level's best given twice"},
        {"a value missing", replaced(text, "reached 2 1", "reached 2"),
         "line 3: \"reached\" takes a difficulty and a level"},
        {"text after the end", text + "best 1 2 3\n", "line 9: text after \"end\""},
        {"a zero byte", replaced(text, "4120", std::string("41\0" "0", 4)), "not a text"},
        {"too long", text + std::string(PROGRESS_MAX_BYTES, '\n'), "longer than 64 KiB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        progress_record r;
        // A mark that none of the texts holds. Most cases fail after "reached 1 5" was already
        // read, so a parse that filled the record as it went would leave 5 here instead of 9.
        r.reached[0] = 9;
        std::string why;
        EXPECT_EQ(progress_parse(c.text.data(), c.text.size(), r, why), 0);
        EXPECT_EQ(why, c.reason);
        EXPECT_EQ(r.reached[0], 9);
    }
}

TEST_F(ProgressFiles, ReadSavedAndMergedWithWhatAnotherCopySaved)
{
    EXPECT_EQ(progress_read(), 0);  // none yet: nothing reached
    EXPECT_EQ(progress_reached(1), 1);
    progress_reach(1, 3);
    ASSERT_EQ(progress_save(), 1);
    EXPECT_EQ(read(file_), "kestrix-progress 1\nreached 1 3\nreached 2 1\nreached 3 1\nend\n");

    // Another copy of the game reached level 4 on normal and saved; this
    // copy's save keeps both.
    write(file_, "kestrix-progress 1\nreached 2 4\nbest 2 1 100\nend\n");
    // Gives this copy something the file lacks, so the save has to join values from both sides:
    // its own level 3 and best of 50, the file's level 4 and best of 100.
    progress_note_best(1, 1, 50);
    ASSERT_EQ(progress_save(), 1);
    // The other copy's file has no "reached 1" line, which counts as level 1 and does not pull
    // this copy's 3 down.
    EXPECT_EQ(progress_reached(1), 3);
    EXPECT_EQ(progress_reached(2), 4);
    EXPECT_EQ(progress_best(2, 1), 100u);
    // The save also brought the merged values into memory. Emptying the record makes the checks
    // below speak for the file.
    progress = progress_record{};
    EXPECT_EQ(progress_read(), 1);
    EXPECT_EQ(progress_best(1, 1), 50u);
    EXPECT_EQ(progress_reached(2), 4);
}

// Each hostile file leaves nothing read and says so; a file is moved aside
// (nothing of it lost, and the next save cannot take its place), a FIFO
// is neither waited on nor moved, and a newer game's file is never saved over.
TEST_F(ProgressFiles, HostileFilesLeaveNothingReadWithALogLine)
{
    const struct {
        const char *what;
        std::string text;
        const char *line;
        bool moved;
    } cases[] = {
        {"truncated", std::string(PROGRESS_TEXT).substr(0, 33), "is damaged (line 3: the file ends early", true},
        {"garbage", "\x7f" "ELF\x01\x02 junk\n", "is damaged (line 1: not a progress file of this game)", true},
        {"huge", std::string(PROGRESS_MAX_BYTES + 1, 'x'), "is damaged (longer than 64 KiB)", true},
        {"a newer game's", "kestrix-progress 9\nend\n", "left as it is (line 1: made by a newer game)", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The .bad file of the case before would otherwise still be there and answer for this one.
        fs::remove_all("user");
        fs::create_directories("user");
        write(file_, c.text);
        progress = progress_record{};
        log_capture log;
        EXPECT_EQ(progress_read(), 0);
        EXPECT_EQ(progress_reached(1), 1);
        EXPECT_NE(log.text().find(c.line), std::string::npos) << log.text();
        EXPECT_EQ(fs::exists("user/progress.txt.bad"), c.moved);
        if (c.moved) {
            EXPECT_EQ(read("user/progress.txt.bad"), c.text);
        }
        // Progress made after the failed read. Where the damaged file was moved aside the save has
        // a free place and succeeds; a newer game's file is still there, so the save gives 0 and
        // its bytes stay.
        progress_reach(1, 2);
        EXPECT_EQ(progress_save(), c.moved ? 1 : 0);
        if (!c.moved) {
            EXPECT_EQ(read(file_), c.text);
        }
    }
    fs::remove_all("user");
    fs::create_directories("user");
    // Opening a pipe to read normally waits for a writer, and none comes here: a read that opened
    // it that way would hang the test.
    ASSERT_EQ(mkfifo(file_.c_str(), 0600), 0);
    log_capture log;
    EXPECT_EQ(progress_read(), 0);
    EXPECT_NE(log.text().find("user/progress.txt is not a regular file, not read"), std::string::npos) << log.text();
    EXPECT_EQ(progress_save(), 0);
    EXPECT_TRUE(fs::is_fifo(file_));
    EXPECT_FALSE(fs::exists("user/progress.txt.bad"));
}

TEST(KeptGame, WrittenTextReadsBackAndItsPartsMustAgree)
{
    const progress_kept_game k = kept_sample();
    const std::string text = progress_kept_format(k);
    // Five lines of its own come first, then the replay's text as it stands, beginning with its
    // own format line.
    EXPECT_EQ(text.substr(0, text.find("kestrix-replay")),
              "kestrix-kept-game 1\nlevel 3\nscore 2400\ncontinues 2\nreplay\n");
    progress_kept_game back;
    std::string why;
    ASSERT_EQ(progress_kept_parse(text.data(), text.size(), back, why), 1) << why;
    EXPECT_EQ(progress_kept_format(back), text);
    EXPECT_EQ(back.replay.inputs.size(), 3u);

    // "level 3\n" matches the head's line first, so the replay's own level is reached through the
    // "end" that follows it. A fault inside the replay is reported with "its replay: " before the
    // reason.
    const struct {
        const char *what;
        std::string text;
        const char *reason;
    } cases[] = {
        {"not one", "kestrix-replay 1\n", "line 1: not a kept game of this game"},
        {"a newer one", replaced(text, "game 1\n", "game 2\n"), "line 1: made by a newer game"},
        {"cut in its head", text.substr(0, text.find("continues")), "the file ends before its \"continues\" line"},
        {"cut in its replay", text.substr(0, text.find("results")),
         "its replay: the file ends before its \"results\" line"},
        {"four continues", replaced(text, "continues 2", "continues 4"),
         "line 4: \"continues\" with a number from 0 to 3 expected"},
        {"a level past any set", replaced(text, "level 3\n", "level 256\n"),
         "line 2: \"level\" with a number from 1 to 255 expected"},
        {"another level than its replay's", replaced(text, "level 3\n", "level 2\n"),
         "its level is not the one its replay stands at"},
        {"a replay that stands elsewhere", replaced(text, "\nlevel 3\nend", "\nlevel 2\nend"),
         "its level is not the one its replay stands at"},
        {"another score", replaced(text, "score 2400", "score 999999"), "its score is not the one its replay stands at"},
        {"a game that ended", replaced(text, "\nend", "\nname ANNA\nend"), "its replay is of a game that ended"},
        {"no replay line", replaced(text, "replay\n", "replays\n"), "line 5: \"replay\" expected"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        progress_kept_game g;
        // No text here has level 77, so finding it afterwards shows that the refused text changed
        // nothing.
        g.level = 77;
        EXPECT_EQ(progress_kept_parse(c.text.data(), c.text.size(), g, why), 0);
        EXPECT_EQ(why, c.reason);
        EXPECT_EQ(g.level, 77);
    }
}

TEST_F(ProgressFiles, AKeptGameIsSavedReadAndRemovedOnlyAsItWasRead)
{
    const std::string text = progress_kept_format(kept_sample());
    progress_kept_game k;
    std::string as_read;
    // No file yet gives 0, the same result as a file that was refused.
    EXPECT_EQ(progress_kept_read(k, as_read), 0);
    // The second argument 1 lets the game be stored; with 0, further down, the save leaves the
    // game already kept in place.
    ASSERT_EQ(progress_kept_save(text, 1), 1);
    ASSERT_EQ(progress_kept_read(k, as_read), 1);
    // Besides the parsed game the read hands back the file's exact text, which is what
    // progress_kept_remove compares with the file before it deletes.
    EXPECT_EQ(as_read, text);
    EXPECT_EQ(k.score, 2400u);

    // A game taken over keeps nothing over a game kept before it.
    EXPECT_EQ(progress_kept_save("other", 0), 0);
    EXPECT_EQ(read(kept_), text);

    // Another copy kept a game of its own since: it stays.
    progress_kept_game other = kept_sample();
    // One value apart is enough: the text read earlier has "continues 2" and the file now
    // "continues 1", so the removal is refused until it is given the file's own text.
    other.continues = 1;
    const std::string theirs = progress_kept_format(other);
    write(kept_, theirs);
    EXPECT_EQ(progress_kept_remove(text), 0);
    EXPECT_EQ(read(kept_), theirs);
    EXPECT_EQ(progress_kept_remove(theirs), 1);
    EXPECT_FALSE(fs::exists(kept_));
}

TEST_F(ProgressFiles, HostileKeptGamesLeaveNoneKeptWithALogLine)
{
    const std::string text = progress_kept_format(kept_sample());
    // Half of the text lies past the five lines of the head, so the cut falls inside the replay
    // and the reason starts with "its replay: ". A shorter replay in kept_sample could move the
    // cut into the head.
    const struct {
        const char *what;
        std::string text;
        const char *line;
    } cases[] = {
        {"truncated", text.substr(0, text.size() / 2), "Kept game user/kept-game.txt is damaged (its replay: "},
        {"garbage", "GIF89a\x01\x02\n", "Kept game user/kept-game.txt is damaged (line 1: not a kept game of this game)"},
        {"huge", std::string(PROGRESS_KEPT_MAX_BYTES + 1, '\n'), "is damaged (longer than 8196 KiB)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("user");
        fs::create_directories("user");
        write(kept_, c.text);
        log_capture log;
        progress_kept_game k;
        std::string as_read;
        EXPECT_EQ(progress_kept_read(k, as_read), 0);
        EXPECT_NE(log.text().find(c.line), std::string::npos) << log.text();
        // Moved aside, not deleted: the bytes are whole under the .bad name and the kept game's
        // own place is free again.
        EXPECT_EQ(read("user/kept-game.txt.bad"), c.text);
        EXPECT_FALSE(fs::exists(kept_));
    }
    fs::remove_all("user");
    fs::create_directories("user");
    ASSERT_EQ(mkfifo(kept_.c_str(), 0600), 0);
    log_capture log;
    progress_kept_game k;
    std::string as_read;
    EXPECT_EQ(progress_kept_read(k, as_read), 0);
    EXPECT_NE(log.text().find("Kept game user/kept-game.txt is not a regular file, not read"), std::string::npos);
    // Even a save allowed to store its game does not put a file in the place of the pipe.
    EXPECT_EQ(progress_kept_save(text, 1), 0);
    EXPECT_TRUE(fs::is_fifo(kept_));
}

}  // namespace
