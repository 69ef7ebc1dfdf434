// The replay file: what is written reads back the same, and every file that
// is not whole and sound is refused with a reason, the record left alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "replay/replay_file.h"

namespace {

// Checks the replay's text form in memory first, then the functions that read, write and sum files
// on disk. This record and SAMPLE_TEXT are the same game in both forms, so a change to one needs
// the same change in the other. Bad texts are made from a good one by replaced() or by a cut, go
// through parse(), and must give the exact reason while a record filled beforehand stays as it
// was. The format number follows from what a record holds: 1 for a plain game, 2 for one cut
// short, 3 for one played on.
replay_record sample()
{
    replay_record r;
    r.game = "1.03";
    r.levels_crc = 0x5c1d0a3f;
    r.difficulty = 3;
    r.steps = 5321;
    r.inputs = {{12, 64}, {19, 128}, {19, 8}, {5321, 1023}};
    r.results = {{1, 1, 1234}, {2, 0, 2345}};
    r.score = 2345;
    r.level = 2;
    r.name = "ANNA B";
    return r;
}

const char *const SAMPLE_TEXT =
    "kestrix-replay 1\n"
    "game 1.03\n"
    "levels 0x5c1d0a3f\n"
    "difficulty 3\n"
    "steps 5321\n"
    "inputs 4\n"
    "12 64\n"
    "19 128\n"
    "19 8\n"
    "5321 1023\n"
    "results 2\n"
    "1 1 1234\n"
    "2 0 2345\n"
    "score 2345\n"
    "level 2\n"
    "name ANNA B\n"
    "end\n";

// The length goes along with the bytes, so a text with a zero byte in it reaches the parser whole
// instead of ending there.
bool parse(const std::string &text, replay_record &r, std::string &why)
{
    return replay_parse(text.data(), text.size(), r, why) == 1;
}

// Changes the first match and fails the test when there is none, so that a case cannot run on a
// text left as it was. The text is taken by value, which leaves the caller's copy good for the
// next case.
std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(ReplayFile, WrittenTextReadsBackTheSameRecord)
{
    const replay_record r = sample();
    EXPECT_EQ(replay_format(r), SAMPLE_TEXT);
    replay_record back;
    std::string why;
    ASSERT_TRUE(parse(SAMPLE_TEXT, back, why)) << why;
    EXPECT_EQ(replay_format(back), SAMPLE_TEXT);
    EXPECT_EQ(back.name, "ANNA B");
    ASSERT_EQ(back.inputs.size(), 4u);
    // Two presses on one step are kept apart and in the order of the file: 128, then 8.
    EXPECT_EQ(back.inputs[2].step, 19u);
    EXPECT_EQ(back.inputs[2].buttons, 8);

    // Without a name, and without any input or result: still a replay.
    replay_record plain;
    // The version is the one field set; the rest keep the values a new record has, and their text
    // must be accepted too.
    plain.game = "1.03";
    ASSERT_TRUE(parse(replay_format(plain), back, why)) << why;
    EXPECT_TRUE(back.name.empty());
    EXPECT_TRUE(back.inputs.empty());
    // The last line's feed may be missing.
    std::string unfed = SAMPLE_TEXT;
    // Leaves "end" whole without its feed. Cutting one character more leaves "en", which is
    // refused as a file that ends early, in the table of bad files further down.
    unfed.pop_back();
    EXPECT_TRUE(parse(unfed, back, why)) << why;
    // A level tried again after a missed quota has a line for each try, and
    // the score of the second try starts again from the level's start.
    ASSERT_TRUE(parse(replaced(SAMPLE_TEXT, "2 0 2345", "1 1 1100"), back, why)) << why;
    EXPECT_EQ(back.results[1].level, 1);
    EXPECT_EQ(back.cut_short, 0);
}

TEST(ReplayFile, AGameCutShortSaysSoInAFormatOlderGamesRefuse)
{
    replay_record r = sample();
    r.name.clear();
    r.cut_short = 1;
    const std::string text = replay_format(r);
    EXPECT_EQ(text.substr(0, text.find('\n')), "kestrix-replay 2");
    EXPECT_NE(text.find("\nlevel 2\ncut short\nend\n"), std::string::npos) << text;
    replay_record back;
    std::string why;
    ASSERT_TRUE(parse(text, back, why)) << why;
    EXPECT_EQ(back.cut_short, 1);
    EXPECT_EQ(replay_format(back), text);
    // The line means nothing to the first format, whose files stay as they were.
    EXPECT_FALSE(parse(replaced(text, "replay 2", "replay 1"), back, why));
    EXPECT_EQ(why, "line 16: \"end\" expected");
    EXPECT_FALSE(parse(replaced(text, "cut short", "cut shorter"), back, why));
    EXPECT_EQ(why, "line 16: \"end\" expected");
    // Format 2 allows the line but does not ask for it. `back` still holds 1 from the parse above,
    // so the 0 also shows that a good parse sets the flag anew.
    ASSERT_TRUE(parse(replaced(SAMPLE_TEXT, "replay 1", "replay 2"), back, why)) << why;
    EXPECT_EQ(back.cut_short, 0);
}

// A game played on: started at level 3, taken over at step 19 after two of
// its inputs, continued twice. Only format 3 holds it, and it reads back
// whole; the file of a game without any of it stays of format 1.
replay_record played_on()
{
    replay_record r = sample();
    r.name.clear();
    // The first result has to be of this level, which is why the results are replaced by ones of
    // levels 3 and 4, and the level the game stands at by 4.
    r.start_level = 3;
    r.results = {{3, 1, 1234}, {4, 0, 2345}};
    r.level = 4;
    r.taken_over = 1;
    // The inputs fall on steps 12, 19, 19 and 5321, and the first two are the watched game's. Both
    // sides may have an input on step 19 itself: a watched one may not come later, a player's one
    // may not come earlier.
    r.taken_over_step = 19;
    r.taken_over_inputs = 2;
    r.continued = {19, 4000};
    return r;
}

TEST(ReplayFile, AGamePlayedOnSaysWhereItStartedWasTakenOverAndContinued)
{
    const std::string text = replay_format(played_on());
    EXPECT_EQ(text.substr(0, text.find('\n')), "kestrix-replay 3");
    // "start" stands between the difficulty and the steps, so each line after it is one further
    // down than in SAMPLE_TEXT.
    EXPECT_NE(text.find("\ndifficulty 3\nstart 3\nsteps 5321\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nlevel 4\ntaken over 19 2\ncontinued 19\ncontinued 4000\nend\n"), std::string::npos) << text;
    replay_record back;
    std::string why;
    ASSERT_TRUE(parse(text, back, why)) << why;
    EXPECT_EQ(replay_format(back), text);
    EXPECT_TRUE(replay_practice(back));
    EXPECT_EQ(back.continued.size(), 2u);

    // Each of them alone needs format 3; continued alone is no practice.
    replay_record only = sample();
    // A game continued but not taken over: the record needs format 3 for it, yet still counts as a
    // full game and not as practice.
    only.continued = {12};
    EXPECT_EQ(replay_format(only).substr(0, 16), "kestrix-replay 3");
    EXPECT_FALSE(replay_practice(only));
    only.continued.clear();
    only.taken_over = 1;
    // The furthest take-over there can be: on the last step, with all four inputs the watched
    // game's and none by the player. One step more, 5322, is refused in the table below.
    only.taken_over_step = 5321;
    only.taken_over_inputs = 4;
    ASSERT_TRUE(parse(replay_format(only), back, why)) << why;
    EXPECT_TRUE(replay_practice(back));
    EXPECT_EQ(replay_format(sample()), SAMPLE_TEXT);

    // Its lines mean nothing to the older formats, and each is checked.
    const struct {
        const char *what;
        std::string text;
        const char *reason;
    } cases[] = {
        {"format 2", replaced(text, "replay 3", "replay 2"), "line 5: \"steps\" expected"},
        {"start 1", replaced(text, "start 3", "start 1"), "line 5: \"start\" must be a number from 2 to 255"},
        {"results from another level", replaced(text, "start 3", "start 2"),
         "line 13: the levels of the results do not follow each other"},
        {"taken over past the end", replaced(text, "taken over 19 2", "taken over 5322 2"),
         "line 17: \"taken over\" takes a step of the game and a count of its inputs"},
        {"more inputs than there are", replaced(text, "taken over 19 2", "taken over 19 5"),
         "line 17: \"taken over\" takes a step of the game and a count of its inputs"},
        {"a player's input before the step", replaced(text, "taken over 19 2", "taken over 20 2"),
         "line 17: the inputs do not change hands at the step taken over"},
        {"a watched input after the step", replaced(text, "taken over 19 2", "taken over 18 2"),
         "line 17: the inputs do not change hands at the step taken over"},
        {"taken over with a word more", replaced(text, "taken over 19 2", "taken over 19 2 1"),
         "line 17: \"taken over\" takes a step of the game and a count of its inputs"},
        {"continued out of order", replaced(text, "continued 4000", "continued 12"),
         "line 19: the steps the game was continued at are out of order"},
        {"continued past the end", replaced(text, "continued 4000", "continued 6000"),
         "line 19: \"continued\" must be a number from 0 to 5321"},
        {"taken over after continued", replaced(replaced(text, "taken over 19 2\n", ""), "end\n", "taken over 19 2\nend\n"),
         "line 19: \"end\" expected"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        replay_record r = sample();
        EXPECT_FALSE(parse(c.text, r, why));
        EXPECT_EQ(why, c.reason);
        // The sample starts at level 1 and most texts here say 3, so a parse that wrote into the
        // record before it failed would show.
        EXPECT_EQ(r.start_level, 1);
    }
}

TEST(ReplayFile, BadFilesAreRefusedWithAReasonAndTheRecordKept)
{
    const std::string text = SAMPLE_TEXT;
    const struct {
        const char *what;
        std::string text;
        const char *reason;
    } cases[] = {
        {"empty", "", "not a replay of this game"},
        {"another file", "[Video]\nWidth=640\n", "not a replay of this game"},
        {"a newer format", replaced(text, "replay 1", "replay 4"), "line 1: made by a newer game (format 4)"},
        {"format zero", replaced(text, "replay 1", "replay 0"), "line 1: the format is no number"},
        {"cut in the header", text.substr(0, text.find("steps")), "the file ends before its \"steps\" line"},
        {"cut in the inputs", text.substr(0, text.find("19 128")), "the file ends before its last inputs"},
        {"cut in the results", text.substr(0, text.find("2 0 2345")), "the file ends before its last results"},
        {"cut before the end", text.substr(0, text.find("end")), "the file ends before its \"end\" line"},
        // Cut inside a line: the line lacks its feed and the file ends early.
        {"cut inside an input", text.substr(0, text.find("19 128") + 3),
         "line 8: the file ends early, in the middle of this line"},
        {"cut inside a result", text.substr(0, text.find("2 0 2345") + 4),
         "line 13: the file ends early, in the middle of this line"},
        {"cut inside a keyword's line", text.substr(0, text.find("score") + 6),
         "line 14: the file ends early, in the middle of this line"},
        {"cut inside the last line", text.substr(0, text.size() - 2),
         "line 17: the file ends early, in the middle of this line"},
        {"a count past its lines", replaced(text, "inputs 4", "inputs 400"),
         "line 11: the step of a line of inputs is out of range"},
        {"a count past the file's end", text.substr(0, text.find("results")),
         "the file ends before its \"results\" line"},
        {"a count past any file", replaced(text, "inputs 4", "inputs 1000001"),
         "line 6: \"inputs\" must be a number from 0 to 1000000"},
        {"steps out of order", replaced(text, "19 8", "11 8"), "line 9: the steps of the inputs are out of order"},
        {"an input past the last step", replaced(text, "5321 1023", "5322 1023"),
         "line 10: an input after the last step"},
        {"a button that does not exist", replaced(text, "19 8", "19 1024"),
         "line 9: a button that does not exist"},
        {"an input without a button", replaced(text, "19 8", "19 0"), "line 9: an input without a button"},
        {"a negative step", replaced(text, "19 8", "-19 8"), "line 9: the step of a line of inputs is out of range"},
        {"a huge number", replaced(text, "19 8", "99999999999999999999999 8"),
         "line 9: the step of a line of inputs is out of range"},
        {"a forged checksum", replaced(text, "0x5c1d0a3f", "0x5c1d0a3g"),
         "line 3: the levels' checksum is not eight hexadecimal digits"},
        {"difficulty 4", replaced(text, "difficulty 3", "difficulty 4"),
         "line 4: \"difficulty\" must be a number from 1 to 3"},
        {"too many steps", replaced(text, "steps 5321", "steps 99999999"),
         "line 5: \"steps\" must be a number from 0 to 5184000"},
        {"levels that skip", replaced(text, "2 0 2345", "3 0 2345"),
         "line 13: the levels of the results do not follow each other"},
        {"a first level that is not 1", replaced(text, "1 1 1234", "2 1 1234"),
         "line 12: the levels of the results do not follow each other"},
        {"cleared twice over", replaced(text, "1 1 1234", "1 2 1234"), "line 12: the cleared flag of a line of results is out of range"},
        {"a name too long", replaced(text, "ANNA B", "ANNA BERTHA"),
         "line 16: the name is not one to nine printable characters"},
        {"a control character in the name", replaced(text, "ANNA B", "ANNA\tB"),
         "line 16: the name is not one to nine printable characters"},
        {"two spaces", replaced(text, "score 2345", "score  2345"), "line 14: \"score\" takes 1 value"},
        {"a missing keyword", replaced(text, "level 2\n", ""), "line 15: \"level\" expected"},
        {"text after the end", text + "more\n", "line 18: text after \"end\""},
        {"text after the end without a feed", text + "more", "line 18: text after \"end\""},
        {"a zero byte", replaced(text, "ANNA", std::string("AN\0A", 4)), "not a text"},
        {"carriage returns", replaced(text, "game 1.03\n", "game 1.03\r\n"),
         "line 2: the game's version is no version"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        replay_record r = sample();
        // A name that none of the texts holds. With the four inputs it shows that a refused text
        // neither replaced the record nor emptied it.
        r.name = "kept";
        std::string why;
        EXPECT_FALSE(parse(c.text, r, why));
        EXPECT_EQ(why, c.reason);
        EXPECT_EQ(r.name, "kept");
        EXPECT_EQ(r.inputs.size(), 4u);
    }
}

TEST(ReplayFile, FilesOnDiskAndTheirChecksums)
{
    EXPECT_EQ(replay_crc32("123456789", 9), 0xcbf43926u);  // the check value of CRC-32
    // The third argument carries on from an earlier sum, so data taken in pieces gives the same
    // value as in one go: "1234" then "56789" equals "123456789".
    EXPECT_EQ(replay_crc32("56789", 5, replay_crc32("1234", 4)), 0xcbf43926u);

    const std::filesystem::path dir = 
        std::filesystem::temp_directory_path() / ("kestrix-replay-file-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, for instance after a
    // failed ASSERT, which returns before the removal at the end.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "game.replay").string();
    ASSERT_EQ(replay_write(path.c_str(), sample()), 1);
    uint32_t crc = 0;
    ASSERT_EQ(replay_file_crc32(path.c_str(), crc), 1);
    // Equal sums mean that the file holds the text of replay_format byte for byte, with nothing
    // added on the way to the disk.
    EXPECT_EQ(crc, replay_crc32(SAMPLE_TEXT, std::string(SAMPLE_TEXT).size()));
    replay_record back;
    std::string why;
    ASSERT_EQ(replay_read(path.c_str(), back, why), 1) << why;
    EXPECT_EQ(replay_format(back), SAMPLE_TEXT);

    EXPECT_EQ(replay_read((dir / "none").c_str(), back, why), 0);
    EXPECT_EQ(why, "cannot be opened");
    EXPECT_EQ(replay_file_crc32((dir / "none").c_str(), crc), 0);
    // An oversized file is refused by its size, before it is read.
    {
        std::ofstream big(dir / "big.replay", std::ios::binary);
        // Seeking to the limit and writing one byte there makes a file one byte too long without
        // writing out all that comes before. The inner block closes the stream, so the byte is in
        // the file when replay_read looks at it.
        big.seekp(REPLAY_MAX_BYTES);
        big.put('\n');
    }
    EXPECT_EQ(replay_read((dir / "big.replay").c_str(), back, why), 0);
    EXPECT_EQ(why, "longer than a replay can be");
    // A folder where the file should be is neither read nor replaced.
    std::filesystem::create_directories(dir / "folder.replay");
    EXPECT_EQ(replay_read((dir / "folder.replay").c_str(), back, why), 0);
    EXPECT_EQ(why, "not a regular file");
    // The write gives 0 as well: a folder of that name is not moved out of the way.
    EXPECT_EQ(replay_write((dir / "folder.replay").c_str(), sample()), 0);
    // A link to a replay is read as the replay.
    std::filesystem::create_symlink(path, dir / "link.replay");
    ASSERT_EQ(replay_read((dir / "link.replay").c_str(), back, why), 1) << why;
    std::filesystem::remove_all(dir);
}

// A named pipe is refused at once: opening it to read would wait for a
// writer for good. Should the read wait all the same, the test opens the
// pipe's other end itself after a while, so that it fails here and ends.
TEST(ReplayFile, ANamedPipeIsRefusedWithoutWaitingForAWriter)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrix-replay-fifo-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string fifo = (dir / "pipe.replay").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The launch policy asks for a thread of its own; a deferred call would not start before get()
    // and the wait below could not time it. The names are captured by reference, which holds
    // because get() is reached before they go.
    auto read_pipe = std::async(std::launch::async, [&] {
        replay_record r;
        std::string why;
        const int read = replay_read(fifo.c_str(), r, why);
        uint32_t crc = 0;
        // Both functions that open the file are tried, and their answers joined into one string:
        // the read's result, its reason, the checksum's result.
        return std::to_string(read) + " " + why + " " + std::to_string(replay_file_crc32(fifo.c_str(), crc));
    });
    // Five seconds is far more than a refusal takes, so running out of them means that a call is
    // waiting on the pipe.
    const bool returned = read_pipe.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Release a reader that waits, each time it opens the pipe again.
    for (int i = 0; !returned && i < 100 && read_pipe.wait_for(std::chrono::milliseconds(50)) !=
                                               std::future_status::ready; ++i) {
        // With O_NONBLOCK this open fails at once while nobody has the pipe open for reading, and
        // the loop tries again 50 ms later. If a reader waits, it succeeds and lets that reader go
        // on. Two calls may wait one after the other, so a single open would not be enough.
        const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        // Closing the only writer gives the released reader the end of the file, so it does not
        // wait for data either.
        if (writer >= 0)
            close(writer);
    }
    // Recorded before get(), since a read that had to be released can still return the expected
    // string.
    EXPECT_TRUE(returned) << "the read waited on the pipe";
    EXPECT_EQ(read_pipe.get(), "0 not a regular file 0");
    std::filesystem::remove_all(dir);
}

}  // namespace
