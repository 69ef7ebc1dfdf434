#include <gtest/gtest.h>

#include <allegro.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flow/menus/menu_screen.h"
#include "frontend/globals.h"
#include "frontend/screen_items.h"
#include "frontend/text.h"
#include "hiscore/hiscore.h"
#include "log_capture.h"
#include "program_state.h"
#include "unit/file_faults.h"

namespace fs = std::filesystem;

namespace {

// Where the game keeps the hall of fame when it runs from a source tree, as
// these tests do (in a scratch folder of their own).
const char *const HISCORE_FILE = "user/hiscore.dat";

// Each test runs in its own scratch folder with a user/ directory; packed
// files need only Allegro's file layer, no display.
class Hiscore : public kx::fresh_state_test {
protected:
    void SetUp() override
    {
        kx::fresh_state_test::SetUp();
        dir_ = fs::temp_directory_path() / ("kestrix-hiscore-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "user");
        old_ = fs::current_path();
        fs::current_path(dir_);
        install_allegro(SYSTEM_NONE, &errno, atexit);
        hiscore_set_defaults();
    }
    void TearDown() override
    {
        allegro_exit();
        fs::current_path(old_);
        fs::remove_all(dir_);
        kx::fresh_state_test::TearDown();
    }
    void add(uint32_t score, int32_t level, const char *name)
    {
        std::memset(hien, 0, sizeof hien);
        std::snprintf(hien, sizeof hien, "%s", name);
        hiscore_add(score, level);
    }
    fs::path dir_, old_;
};

TEST_F(Hiscore, DefaultsAndTheQualifyingTest)
{
    const uint32_t scores[] = {250000, 225000, 200000, 175000, 150000};
    for (int i = 0; i < HISCORE_COUNT; ++i) {
        EXPECT_EQ(hiscore_entries[i].score, scores[i]);
        EXPECT_EQ(hiscore_entries[i].level, 20 - 2 * i);
        EXPECT_STREQ(hiscore_entries[i].name, "Morwick");
    }
    EXPECT_EQ(hiscore_new(150000), 0);
    EXPECT_EQ(hiscore_new(150001), 1);
}

TEST_F(Hiscore, InsertionOrderTable)
{
    add(150001, 3, "LOW");
    EXPECT_EQ(hiscore_entries[4].score, 150001u);
    EXPECT_STREQ(hiscore_entries[4].name, "LOW");

    hiscore_set_defaults();
    add(225000, 7, "TIE");  // equal to entry 1: the older entry stays above
    EXPECT_STREQ(hiscore_entries[1].name, "Morwick");
    EXPECT_STREQ(hiscore_entries[2].name, "TIE");
    EXPECT_EQ(hiscore_entries[3].score, 200000u);
    EXPECT_EQ(hiscore_entries[4].score, 175000u);

    hiscore_set_defaults();
    add(999999, 35, "TOP");
    EXPECT_STREQ(hiscore_entries[0].name, "TOP");
    EXPECT_EQ(hiscore_entries[0].level, 35);
    EXPECT_EQ(hiscore_entries[1].score, 250000u);
    EXPECT_EQ(hiscore_entries[4].score, 175000u);

    hiscore_set_defaults();
    add(100, 1, "NOPE");
    EXPECT_EQ(hiscore_entries[4].score, 150000u);
}

TEST_F(Hiscore, FileRoundTripKeepsANineLetterName)
{
    add(300000, 12, "ABCDEFGHI");
    ASSERT_EQ(hiscore_save(), 1);
    hiscore_set_defaults();
    ASSERT_EQ(hiscore_read(), 1);
    EXPECT_EQ(hiscore_entries[0].score, 300000u);
    EXPECT_EQ(hiscore_entries[0].level, 12);
    EXPECT_STREQ(hiscore_entries[0].name, "ABCDEFGHI");
    EXPECT_EQ(hiscore_entries[4].score, 175000u);
}

TEST_F(Hiscore, FileThatIsNotPackedKeepsTheDefaults)
{
    std::ofstream("user/hiscore.dat") << "this is not a packed file at all";
    EXPECT_EQ(hiscore_read(), 0);
    EXPECT_EQ(hiscore_entries[0].score, 250000u);
}

TEST_F(Hiscore, MissingFileKeepsTheDefaults)
{
    EXPECT_EQ(hiscore_read(), 0);
    EXPECT_EQ(hiscore_entries[2].score, 200000u);
}

TEST_F(Hiscore, FileThatEndsEarlyFillsWhatItHolds)
{
    // One whole record and half of the next: score and level of entry 1.
    PACKFILE *f = pack_fopen(HISCORE_FILE, F_WRITE_PACKED);
    ASSERT_NE(f, nullptr);
    pack_iputl(7, f);
    pack_iputl(2, f);
    pack_fwrite("SHORTNAME", 10, f);
    pack_iputl(8, f);
    pack_iputl(3, f);
    pack_fclose(f);

    EXPECT_EQ(hiscore_read(), 1);
    EXPECT_EQ(hiscore_entries[0].score, 7u);
    EXPECT_STREQ(hiscore_entries[0].name, "SHORTNAME");
    EXPECT_EQ(hiscore_entries[1].score, 8u);
    EXPECT_EQ(hiscore_entries[1].level, 3);
    EXPECT_STREQ(hiscore_entries[1].name, "Morwick");
    EXPECT_EQ(hiscore_entries[2].score, 200000u);
}

TEST_F(Hiscore, AnUnterminatedNameIsCutAtItsTenthByte)
{
    PACKFILE *f = pack_fopen(HISCORE_FILE, F_WRITE_PACKED);
    ASSERT_NE(f, nullptr);
    pack_iputl(1, f);
    pack_iputl(1, f);
    pack_fwrite("0123456789", 10, f);
    pack_fclose(f);
    EXPECT_EQ(hiscore_read(), 1);
    EXPECT_STREQ(hiscore_entries[0].name, "012345678");
}

// The hall of fame prints every name through Allegro's formatting, which
// never returns from some malformed UTF-8 (a six-byte lead such as 0xFD
// followed by continuation bytes). The name entry writes ASCII only, so a
// name is read with every other byte as '?', and its row is printed.
TEST_F(Hiscore, NamesAreReadAsWholeUTF8LettersAndTheHallOfFamePrintsThem)
{
    const struct {
        const char *what;
        const char *stored;  // nine bytes at most
        const char *read;
    } cases[] = {
        {"a character of 2^30", "\xFD\xBF\xBF\xBF\xBF\xBF" "AB", "??????AB"},
        {"the name the high score fuzz target found", "\xFF\x9D\x9D\x9D\x9D\x9D\x9D\x9D\x9D", "?????????"},
        {"UTF-8 letters", "M\xC3\xBCller", "M\xC3\xBCller"},
        {"a letter cut short by the tenth byte", "ABCDEFGH\xC3", "ABCDEFGH?"},
        {"Cyrillic", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"},
        {"a name the entry writes", "KESTRIX 9", "KESTRIX 9"},
    };
    struct printed {
        std::vector<std::string> texts;
        static void piece(void *ctx, const char *text, float, float, float, int)
        {
            static_cast<printed *>(ctx)->texts.push_back(text);
        }
        static void spark(void *, float, float, float, uint8_t, uint8_t) {}
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(HISCORE_FILE);  // a save keeps what the file holds
        hiscore_set_defaults();
        add(300000, 12, c.stored);
        ASSERT_EQ(hiscore_save(), 1);
        hiscore_set_defaults();
        ASSERT_EQ(hiscore_read(), 1);
        ASSERT_STREQ(hiscore_entries[0].name, c.read);

        printed out;
        const zk_text_target target{printed::piece, printed::spark, &out};
        zk_text_list_emit(menu_halloffame_items(), &target, font);
        EXPECT_NE(std::find(out.texts.begin(), out.texts.end(), c.read), out.texts.end());
    }
}

std::string bytes_of(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A full disk: the new table cannot be written, the old file stays whole,
// the log says why, and the new entry waits for the next save.
TEST_F(Hiscore, SaveReplacesTheFileOnlyWhenTheNewTableIsWhole)
{
    add(400000, 9, "FIRST");
    ASSERT_EQ(hiscore_save(), 1);
    const std::string before = bytes_of(HISCORE_FILE);
    EXPECT_EQ(kx::temporaries_in("user"), std::vector<std::string>{});

    add(500000, 10, "SECOND");
    kx::pipe_log log;
    {
        kx::file_size_limit full(16);  // less than a packed table
        EXPECT_EQ(hiscore_save(), 0);
    }
    EXPECT_EQ(bytes_of(HISCORE_FILE), before);
    EXPECT_EQ(kx::temporaries_in("user"), std::vector<std::string>{});
    EXPECT_EQ(log.text(), "0: Highscore list not saved to user/hiscore.dat: cannot be packed\n");

    ASSERT_EQ(hiscore_save(), 1);
    hiscore_set_defaults();
    ASSERT_EQ(hiscore_read(), 1);
    EXPECT_STREQ(hiscore_entries[0].name, "SECOND");
    EXPECT_STREQ(hiscore_entries[1].name, "FIRST");
    EXPECT_EQ(hiscore_entries[2].score, 250000u);
}

// Another copy of the game in the same folder saved while this one ran: a
// save inserts this copy's new entries into the table the file holds now,
// by the table's rules, and the table in memory becomes the one saved. An
// entry reaches the file once, however often the table is saved after it.
TEST_F(Hiscore, ASaveMergesTheNewEntriesIntoTheTableOfTheFile)
{
    struct merge_case {
        const char *what;
        std::vector<uint32_t> other_copy;  // scores the other copy saved as BBB
        uint32_t ours;                     // saved as AAA
        std::vector<const char *> names;   // the names of the saved table
    };
    const merge_case cases[] = {
        {"an equal score: the other copy's, saved first, stays above", {1970}, 1970,
         {"BBB", "AAA", "Morwick", "Morwick", "Morwick"}},
        {"a higher score of ours goes above", {1970}, 2000, {"AAA", "BBB", "Morwick", "Morwick", "Morwick"}},
        {"five better scores leave ours out", {9000, 8000, 7000, 6000, 5000}, 1970,
         {"BBB", "BBB", "BBB", "BBB", "BBB"}},
    };
    for (const merge_case &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(HISCORE_FILE);
        // Both copies start from a table of low scores.
        for (int i = 0; i < HISCORE_COUNT; ++i)
            hiscore_entries[i] = hiscore_entry{100u - i, 1, "Morwick"};
        ASSERT_EQ(hiscore_save(), 1);
        // The other copy, a process of its own, saves its entries first.
        const pid_t other = fork();
        ASSERT_GE(other, 0);
        if (other == 0) {
            for (uint32_t score : c.other_copy)
                add(score, 3, "BBB");
            _exit(hiscore_save() == 1 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(other, &status, 0), other);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        add(c.ours, 2, "AAA");
        ASSERT_EQ(hiscore_save(), 1);
        ASSERT_EQ(hiscore_save(), 1);  // nothing new: the same table again
        for (int i = 0; i < HISCORE_COUNT; ++i)
            EXPECT_STREQ(hiscore_entries[i].name, c.names[i]) << "in memory, entry " << i;
        hiscore_set_defaults();
        ASSERT_EQ(hiscore_read(), 1);
        for (int i = 0; i < HISCORE_COUNT; ++i)
            EXPECT_STREQ(hiscore_entries[i].name, c.names[i]) << "in the file, entry " << i;
    }
}

// Without another copy, a save writes the table as it stands, whatever put
// it there.
TEST_F(Hiscore, ASaveOfTheOnlyCopyWritesTheTableAsItStands)
{
    ASSERT_EQ(hiscore_save(), 1);
    hiscore_entries[4] = hiscore_entry{240000, 7, "EDITED"};
    std::swap(hiscore_entries[0], hiscore_entries[1]);
    const std::vector<hiscore_entry> table(hiscore_entries, hiscore_entries + HISCORE_COUNT);
    ASSERT_EQ(hiscore_save(), 1);
    hiscore_set_defaults();
    ASSERT_EQ(hiscore_read(), 1);
    for (int i = 0; i < HISCORE_COUNT; ++i) {
        EXPECT_EQ(hiscore_entries[i].score, table[i].score) << i;
        EXPECT_STREQ(hiscore_entries[i].name, table[i].name) << i;
    }
}

// Two copies saving at the same moments, again and again: each save reads,
// merges and writes under the lock of the folder, so no copy's save is lost
// under another's. Each adds rising scores; the last table holds the five
// best of both.
TEST_F(Hiscore, TwoCopiesSavingAtOnceLoseNoEntry)
{
    for (int i = 0; i < HISCORE_COUNT; ++i)
        hiscore_entries[i] = hiscore_entry{static_cast<uint32_t>(HISCORE_COUNT - i), 1, ""};
    ASSERT_EQ(hiscore_save(), 1);
    const auto play = [this](uint32_t first, const char *name) {
        for (uint32_t score = first; score < first + 100; score += 2) {
            add(score, 1, name);
            if (hiscore_save() != 1)
                return false;
        }
        return true;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(play(1001, "CHILD") ? 0 : 1);
    const bool parent_saved = play(1000, "PARENT");
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(parent_saved);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    hiscore_set_defaults();
    ASSERT_EQ(hiscore_read(), 1);
    const uint32_t best[HISCORE_COUNT] = {1099, 1098, 1097, 1096, 1095};
    for (int i = 0; i < HISCORE_COUNT; ++i) {
        EXPECT_EQ(hiscore_entries[i].score, best[i]) << i;
        EXPECT_STREQ(hiscore_entries[i].name, best[i] % 2 ? "CHILD" : "PARENT") << i;
    }
}

// A packed file holding `count` bytes of the table.
void write_packed_bytes(const char *path, long count)
{
    PACKFILE *f = pack_fopen(path, F_WRITE_PACKED);
    ASSERT_NE(f, nullptr);
    for (long i = 0; i < count; ++i)
        pack_putc(7, f);
    pack_fclose(f);
}

struct damaged_case {
    const char *what;
    void (*make)();
    int read_result;
};

// A file that exists but cannot be read whole is kept as hiscore.dat.bad
// (an older one is replaced) before anything can be saved over it; the
// table keeps what it could take and the next save writes a whole file.
TEST_F(Hiscore, ADamagedFileIsMovedAsideBeforeAnythingIsSaved)
{
    const damaged_case cases[] = {
        {"not a packed file", [] { std::ofstream(HISCORE_FILE) << "this is not a packed file at all"; }, 0},
        {"empty", [] { std::ofstream(HISCORE_FILE) << ""; }, 0},
        {"a packed file cut short", [] { write_packed_bytes(HISCORE_FILE, 89); }, 1},
        {"a packed header only", [] { std::ofstream(HISCORE_FILE) << "slh!"; }, 1},
    };
    for (const damaged_case &c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream("user/hiscore.dat.bad") << "an older damaged file";
        c.make();
        const std::string damaged = bytes_of(HISCORE_FILE);
        hiscore_set_defaults();
        log_capture log;
        EXPECT_EQ(hiscore_read(), c.read_result);
        EXPECT_FALSE(fs::exists(HISCORE_FILE));
        EXPECT_EQ(bytes_of("user/hiscore.dat.bad"), damaged);
        EXPECT_EQ(log.text(), "0: Unreadable highscore list moved to user/hiscore.dat.bad\n");
        EXPECT_STREQ(hiscore_entries[4].name, "Morwick");

        ASSERT_EQ(hiscore_save(), 1);
        EXPECT_EQ(bytes_of("user/hiscore.dat.bad"), damaged);
        EXPECT_EQ(hiscore_read(), 1);  // a whole table again
        fs::remove(HISCORE_FILE);
        fs::remove("user/hiscore.dat.bad");
    }
}

TEST_F(Hiscore, AMissingFileIsNotMovedOrLogged)
{
    log_capture log;
    EXPECT_EQ(hiscore_read(), 0);
    EXPECT_FALSE(fs::exists("user/hiscore.dat.bad"));
    EXPECT_EQ(log.text(), "");
}

// When the damaged file cannot be moved aside it stays, and no save may
// replace it.
TEST_F(Hiscore, ADamagedFileThatCannotBeMovedIsNeverSavedOver)
{
    std::ofstream(HISCORE_FILE) << "damaged";
    fs::create_directories("user/hiscore.dat.bad/in-the-way");
    log_capture log;
    EXPECT_EQ(hiscore_read(), 0);
    EXPECT_EQ(log.text(), "0: Unreadable highscore list left in place, it will not be saved over\n");
    EXPECT_EQ(hiscore_save(), 0);
    EXPECT_EQ(bytes_of(HISCORE_FILE), "damaged");
}

// A link is written through: the new table goes beside the link's target
// and replaces it there; the link stays a link.
TEST_F(Hiscore, ALinkedFileIsUpdatedAtItsTarget)
{
    fs::create_directories("elsewhere");
    for (const char *link : {"../elsewhere/scores.dat", "chain.dat"}) {
        SCOPED_TRACE(link);
        fs::remove(HISCORE_FILE);
        fs::remove("user/chain.dat");
        fs::remove("elsewhere/scores.dat");
        hiscore_set_defaults();
        fs::create_symlink(link, HISCORE_FILE);
        if (std::string(link) == "chain.dat")
            fs::create_symlink("../elsewhere/scores.dat", "user/chain.dat");  // a link to a link
        add(300000, 12, "LINKED");
        ASSERT_EQ(hiscore_save(), 1);  // the target does not exist yet: it is created
        add(310000, 13, "AGAIN");
        ASSERT_EQ(hiscore_save(), 1);  // and now replaced
        EXPECT_TRUE(fs::is_symlink(HISCORE_FILE));
        EXPECT_EQ(kx::temporaries_in("elsewhere"), std::vector<std::string>{});
        EXPECT_EQ(kx::temporaries_in("user"), std::vector<std::string>{});
        hiscore_set_defaults();
        ASSERT_EQ(hiscore_read(), 1);
        EXPECT_STREQ(hiscore_entries[0].name, "AGAIN");
        EXPECT_STREQ(hiscore_entries[1].name, "LINKED");
    }
}

TEST_F(Hiscore, ALinkThatGoesRoundInALoopIsNeitherReadNorSaved)
{
    fs::create_symlink("loop.dat", HISCORE_FILE);
    fs::create_symlink("hiscore.dat", "user/loop.dat");
    EXPECT_EQ(hiscore_read(), 0);
    EXPECT_EQ(hiscore_save(), 0);
    EXPECT_TRUE(fs::is_symlink(HISCORE_FILE));
}

// A FIFO where the table should be would block the start for good (opening
// it waits for a writer) and a save would rename a file over it.
TEST_F(Hiscore, AFifoIsNeitherReadNorSaved)
{
    ASSERT_EQ(mkfifo(HISCORE_FILE, 0644), 0);
    EXPECT_EQ(hiscore_read(), 0);
    EXPECT_EQ(hiscore_save(), 0);
    EXPECT_TRUE(fs::is_fifo(HISCORE_FILE));
    EXPECT_FALSE(fs::exists(std::string(HISCORE_FILE) + ".bad"));
}

// Read-only is judged by the permission bits, not by whether a write would
// succeed: root may write any file but must leave this one alone.
TEST_F(Hiscore, AReadOnlyFileIsLeftAlone)
{
    add(300000, 12, "KEPT");
    ASSERT_EQ(hiscore_save(), 1);
    const std::string before = bytes_of(HISCORE_FILE);
    fs::permissions(HISCORE_FILE, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    struct stat st_before;
    ASSERT_EQ(stat(HISCORE_FILE, &st_before), 0);

    hiscore_set_defaults();
    ASSERT_EQ(hiscore_read(), 1);
    add(400000, 14, "NEWER");
    EXPECT_EQ(hiscore_save(), 0);
    struct stat st_after;
    ASSERT_EQ(stat(HISCORE_FILE, &st_after), 0);
    EXPECT_EQ(st_after.st_ino, st_before.st_ino);
    EXPECT_EQ(st_after.st_mode, st_before.st_mode);
    EXPECT_EQ(bytes_of(HISCORE_FILE), before);
    EXPECT_EQ(kx::temporaries_in("user"), std::vector<std::string>{});
}

// A damaged read-only file is not moved aside either.
TEST_F(Hiscore, ADamagedReadOnlyFileStaysWhereItIs)
{
    std::ofstream(HISCORE_FILE) << "damaged";
    fs::permissions(HISCORE_FILE, fs::perms::owner_read);
    EXPECT_EQ(hiscore_read(), 0);
    EXPECT_EQ(hiscore_save(), 0);
    EXPECT_EQ(bytes_of(HISCORE_FILE), "damaged");
    EXPECT_FALSE(fs::exists("user/hiscore.dat.bad"));
}

TEST_F(Hiscore, SaveFailsWithoutTheUserDirectory)
{
    fs::remove_all("user");
    EXPECT_EQ(hiscore_save(), 0);
}

}  // namespace
