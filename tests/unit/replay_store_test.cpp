// The replays kept beside the hall of fame: the hall's games and the newest
// twenty others stay, everything else of ours goes, nothing else is touched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/paths.h"
#include "replay/replay_store.h"

namespace {

namespace fs = std::filesystem;

struct ReplayStore : ::testing::Test {
    // Tests run side by side in their own processes: each has its own folder.
    fs::path dir = fs::temp_directory_path() / ("kestrix-replay-store-" + std::to_string(::getpid()));
    mwk_paths_record saved = mwk_paths;

    void SetUp() override
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
        mwk_paths.scores = dir.string();
    }
    void TearDown() override
    {
        mwk_paths = saved;
        fs::remove_all(dir);
    }
    std::set<std::string> files() const
    {
        std::set<std::string> names;
        for (const auto &e : fs::directory_iterator(dir / "replays"))
            names.insert(e.path().filename().string());
        return names;
    }
};

replay_record game(uint32_t score, int32_t level, const char *name)
{
    replay_record r;
    r.game = "1.03";
    r.steps = 10;
    r.score = score;
    r.level = level;
    r.name = name;
    return r;
}

TEST_F(ReplayStore, TheHallsGamesAndTheNewestTwentyOthersAreKept)
{
    const std::time_t start = 1800000000;  // one game a minute
    std::vector<replay_key> hall = {{500, 3, "ANNA"}, {400, 2, "BEN"}};
    std::ofstream(dir / "notes.txt") << "mine";
    fs::create_directories(dir / "replays");
    // The oldest name of all, but no replay: not ours, so it stays.
    std::ofstream(dir / "replays" / "00000000-000000-0.replay") << "not a replay";
    std::ofstream(dir / "replays" / "readme.txt") << "mine too";

    std::string anna, ben;
    for (int i = 0; i < 30; ++i) {
        replay_record r = game(100 + i, 1, "");
        if (i == 1)
            r = game(500, 3, "ANNA");
        if (i == 2)
            r = game(400, 2, "BEN");
        const std::string path = replay_store_save(r, hall, start + 60 * i);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(fs::path(path).parent_path(), dir / "replays");
        if (i == 1)
            anna = path;
        if (i == 2)
            ben = path;
    }
    const std::set<std::string> kept = files();
    EXPECT_EQ(kept.size(), 2u + 20u + 2u);  // the hall's, twenty others, the two files not ours
    EXPECT_TRUE(kept.count(fs::path(anna).filename().string()));
    EXPECT_TRUE(kept.count(fs::path(ben).filename().string()));
    EXPECT_TRUE(kept.count("readme.txt"));
    EXPECT_TRUE(kept.count("00000000-000000-0.replay"));
    EXPECT_TRUE(kept.count(replay_store_name(start + 60 * 29, 129)));
    EXPECT_TRUE(kept.count(replay_store_name(start + 60 * 10, 110)));
    EXPECT_FALSE(kept.count(replay_store_name(start + 60 * 9, 109)));
    EXPECT_TRUE(fs::exists(dir / "notes.txt"));

    EXPECT_EQ(replay_store_find({500, 3, "ANNA"}), anna);
    EXPECT_EQ(replay_store_find({500, 3, "ANN"}), "");
    // ANNA leaves the hall: her game is one of the others now, and too old.
    hall.erase(hall.begin());
    replay_store_prune(hall);
    EXPECT_EQ(replay_store_find({500, 3, "ANNA"}), "");
    EXPECT_EQ(replay_store_find({400, 2, "BEN"}), ben);
}

TEST_F(ReplayStore, TwoGamesEndingInOneSecondKeepBothAndTheNewestOfAnEntryIsFound)
{
    const std::time_t when = 1800000000;
    const std::string first = replay_store_save(game(700, 4, "CY"), {}, when);
    const std::string second = replay_store_save(game(700, 4, "CY"), {}, when);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(files().size(), 2u);
    EXPECT_EQ(replay_store_find({700, 4, "CY"}), second);
    // Two equal entries of the hall are two games: each has its own file.
    const std::vector<std::string> both = replay_store_find_all({{700, 4, "CY"}, {700, 4, "CY"}, {1, 1, ""}});
    EXPECT_EQ(std::set<std::string>(both.begin(), both.begin() + 2), (std::set<std::string>{first, second}));
    EXPECT_EQ(both[2], "");
}

TEST_F(ReplayStore, OfGamesEndedInOneSecondTheLaterAreTheNewer)
{
    // Eleven games end in one second, then one a second later: "-10" and
    // "-11" are newer than "-2", and every one older than the next second's.
    const std::time_t when = 1800000000;
    std::vector<std::string> saved;
    for (int i = 0; i < 11; ++i)
        saved.push_back(replay_store_save(game(700, 4, "CY"), {}, when));
    const std::string next = replay_store_save(game(600, 1, ""), {}, when + 1);
    EXPECT_EQ(replay_store_find({700, 4, "CY"}), saved[10]);
    replay_store_prune({}, 3);
    EXPECT_EQ(files(), (std::set<std::string>{fs::path(saved[9]).filename().string(),
                                               fs::path(saved[10]).filename().string(),
                                               fs::path(next).filename().string()}));
}

// Sets a file's modification time `age` seconds before now.
void saved_ago(const fs::path &file, int age)
{
    const struct timespec times[2] = {{std::time(nullptr) - age, 0}, {std::time(nullptr) - age, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << file;
}

// Pruning takes only files the game wrote, judged old by when they were
// saved: a clock set ahead once (names of 2099) does not make every new
// replay the oldest; links, folders, pipes and the player's files stay.
TEST_F(ReplayStore, PruningRemovesOnlyOurOldReplaysByTheTimeTheyWereSaved)
{
    const fs::path folder = dir / "replays";
    fs::create_directories(folder);
    const fs::path elsewhere = dir / "kept-elsewhere.replay";
    ASSERT_EQ(replay_write(elsewhere.c_str(), game(1, 1, "")), 1);
    // 25 replays of ours named 2099: the later the name, the earlier saved.
    std::vector<std::string> future;
    for (int i = 0; i < 25; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "209901%02d-120000-%d.replay", i + 1, i);
        future.push_back(name);
        ASSERT_EQ(replay_write((folder / name).c_str(), game(static_cast<uint32_t>(i), 1, "")), 1);
        saved_ago(folder / name, 1000 + 10 * i);
    }
    const std::vector<std::string> theirs = {"0-mynotes.replay", "20990201-000000-7.replay.txt",
                                             "20990202-000000-8.replay", "0-dir.replay",
                                             "20990203-000000-9.replay", "20990204-000000-10.replay"};
    std::ofstream(folder / theirs[0]) << "my notes";
    std::ofstream(folder / theirs[1]) << replay_format(game(7, 1, ""));
    std::ofstream(folder / theirs[2]) << "a name like ours, but no replay";
    fs::create_directories(folder / theirs[3]);
    fs::create_symlink(elsewhere, folder / theirs[4]);
    ASSERT_EQ(mkfifo((folder / theirs[5]).c_str(), 0600), 0);
    for (const std::string &name : theirs)
        saved_ago(folder / name, 100000);

    const std::string saved = replay_store_save(game(42, 1, ""), {}, std::time(nullptr));
    ASSERT_FALSE(saved.empty());
    std::set<std::string> expected(theirs.begin(), theirs.end());
    expected.insert(fs::path(saved).filename().string());
    for (int i = 0; i < 19; ++i)  // twenty with it: the newest by their time of saving
        expected.insert(future[i]);
    EXPECT_EQ(files(), expected);
    EXPECT_TRUE(fs::exists(elsewhere));

    // The replay just saved stays even when every other one is newer.
    saved_ago(saved, 1000000);
    const std::string next = replay_store_save(game(43, 1, ""), {}, std::time(nullptr));
    ASSERT_FALSE(next.empty());
    replay_store_prune({}, 0, next);
    expected.erase(fs::path(saved).filename().string());
    for (int i = 0; i < 19; ++i)
        expected.erase(future[i]);
    expected.insert(fs::path(next).filename().string());
    EXPECT_EQ(files(), expected);
}

TEST_F(ReplayStore, AFolderThatCannotBeMadeSavesNothing)
{
    std::ofstream(dir / "replays") << "a file where the folder should be";
    EXPECT_EQ(replay_store_save(game(1, 1, ""), {}, 1800000000), "");
    EXPECT_EQ(replay_store_find({1, 1, ""}), "");
}

}  // namespace
