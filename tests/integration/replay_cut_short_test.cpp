// A game the program left before it ended: played in the real game with held
// keys and ended by SIGTERM while its blocks still fall, it is kept as a
// replay that says it was cut short, and the simulator plays it to that step
// and finds the game recorded.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "new_game_steps.h"
#include "replay/replay_file.h"
#include "support/harness.h"
#include "support/session.h"

namespace {

namespace fs = std::filesystem;

using ReplayCutShort = kx::game_test;

TEST_F(ReplayCutShort, AGameEndedBySigtermIsVerifiedUpToWhereItWasCut)
{
    kx::game_session game("replay-cut-short");
    kx::sandbox &box = game.box;
    game.use_levels({"play/one-match-cleared.lvl", "play/one-match.lvl"});

    game.start();
    kx::to_new_game_play(game, kx::difficulty::normal);
    // The one swap of the level makes its run; the signal comes while the
    // blocks die and fall.
    game.type({"space", "Up", "space"});
    ASSERT_TRUE(box.send_signal(SIGTERM));
    const kx::run_result ended = game.finish(5.0);  // within 5 s of SIGTERM
    EXPECT_EQ(ended.status, 0) << ended.err;

    const std::string name = kx::saved_replay(box.log());
    ASSERT_FALSE(name.empty()) << box.log();
    const std::string file = box.path("user/replays/" + name);
    EXPECT_EQ(std::distance(fs::directory_iterator(box.path("user/replays")), fs::directory_iterator()), 1);
    replay_record saved;
    std::string why;
    ASSERT_EQ(replay_read(file.c_str(), saved, why), 1) << why;
    EXPECT_EQ(saved.cut_short, 1);
    EXPECT_EQ(saved.difficulty, 2);
    EXPECT_GE(saved.inputs.size(), 4u) << "the banner's Ok and the swap";
    ASSERT_EQ(saved.results.size(), 1u);
    EXPECT_GT(saved.score, 0u) << "the run of the swap scored";

    const kx::run_result sim = box.run(kx::binary_dir() + "/kestrix-sim",
                                       {"--replay", file, "--verify", box.path("data/level.dat")});
    EXPECT_EQ(sim.status, 0) << sim.out << sim.err;
    const std::string steps = std::to_string(saved.steps);
    EXPECT_NE(sim.out.find("level 1: cut short, score " + std::to_string(saved.score) + "\n"), std::string::npos)
        << sim.out;
    EXPECT_NE(sim.out.find("score " + std::to_string(saved.score) + ", level 1, " + steps + " steps\n"),
              std::string::npos)
        << sim.out;
    EXPECT_NE(sim.out.find("cut short at step " + steps + "\n"), std::string::npos) << sim.out;
    EXPECT_NE(sim.out.find("verified"), std::string::npos) << sim.out;
}

}  // namespace
