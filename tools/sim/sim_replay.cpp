#include "sim_replay.h"

#include <ostream>

#include "flow/replay_session.h"
#include "game/game.h"
#include "game/score.h"
#include "sim.h"

namespace {

// `in_play`: the try the program's end cut short.
void print_try(std::ostream &out, const replay_level_result &r, bool in_play)
{
    out << "level " << r.level << ": " << (in_play ? "cut short" : r.cleared ? "cleared" : "missed")
        << ", score " << r.score << '\n';
}

bool same(const replay_level_result &a, const replay_level_result &b)
{
    return a.level == b.level && a.cleared == b.cleared && a.score == b.score;
}

// What differs between the game played and the one recorded; "" when nothing.
std::string difference(const replay_record &recorded, uint32_t steps, uint32_t score, int32_t level)
{
    const std::vector<replay_level_result> &played = replay_session.played;
    // Runs to the end of the longer list, so a missing or extra try counts as a difference: with 3
    // played and 2 recorded, i = 2 reports try 3.
    for (size_t i = 0; i < played.size() || i < recorded.results.size(); ++i) {
        if (i >= played.size() || i >= recorded.results.size() || !same(played[i], recorded.results[i]))
            return "try " + std::to_string(i + 1) + " of a level differs";
    }
    // Only the first difference is reported, and the tries come before the totals because they
    // show where the games parted.
    if (score != recorded.score)
        return "the final score is " + std::to_string(score) + ", recorded " + std::to_string(recorded.score);
    if (level != recorded.level)
        return "the game ended on level " + std::to_string(level) + ", recorded " + std::to_string(recorded.level);
    if (steps != recorded.steps)
        return "the game took " + std::to_string(steps) + " steps, recorded " + std::to_string(recorded.steps);
    return "";
}

}  // namespace

int sim_replay(const std::string &path, const std::string &levels, bool verify, std::ostream &out,
               std::ostream &err)
{
    replay_record recorded;
    std::string why;
    if (!replay_read(path.c_str(), recorded, why)) {
        err << "kestrix-sim: " << path << ": " << why << '\n';
        return 1;
    }
    uint32_t crc = 0;
    if (!replay_file_crc32(levels.c_str(), crc)) {
        err << "kestrix-sim: " << levels << ": cannot be read\n";
        return 1;
    }
    if (crc != recorded.levels_crc) {
        err << "kestrix-sim: " << path << ": recorded on other levels than " << levels << '\n';
        if (verify)
            return 1;
    }
    if (!sim_start_game(levels, recorded.difficulty, &why, recorded.start_level)) {
        err << "kestrix-sim: " << why << '\n';
        return 1;
    }
    replay_session = replay_session_record{};
    replay_session.mode = REPLAY_WATCHING;
    replay_session.game = recorded;
    // A game started past level 1 is practice from its start; one taken
    // over becomes practice where it was taken over.
    replay_session.practice = recorded.start_level > 1 ? 1 : 0;
    replay_session_level_entered();  // entered before the watching was set up
    // A game cut short ends where its program ended, as that program did.
    flow.cut_short = recorded.cut_short;
    flow.last_step = replay_session.first_step + recorded.steps;

    // A game that goes on well past its recorded end never ends.
    const uint64_t limit = static_cast<uint64_t>(recorded.steps) + 60 * 60 * 10;
    while (sim_in_game() && !flow_leaving() && replay_session_step() <= limit)
        sim_pass();
    const bool cut = flow.cut_reached != 0;
    if (sim_in_game() && !cut) {
        err << "kestrix-sim: " << path << ": the game goes on past its recorded end\n";
        return 1;
    }
    const uint32_t score = zk_score_total();
    const int32_t level = zk_game.level_no;
    // The try in play is noted as the game noted it when its program ended.
    const bool try_in_play = cut && replay_session.attempt_open;
    if (try_in_play)
        replay_session_level_left(0, score);
    const uint32_t steps = replay_session.ended || replay_session.mode == REPLAY_OFF ? replay_session.played_steps
                                                                                    : replay_session_step();
    for (size_t i = 0; i < replay_session.played.size(); ++i)
        print_try(out, replay_session.played[i], try_in_play && i + 1 == replay_session.played.size());
    out << "score " << score << ", level " << level << ", " << steps << " steps\n";
    if (cut)
        out << "cut short at step " << steps << '\n';
    if (!verify)
        return 0;
    const std::string diff = difference(recorded, steps, score, level);
    if (!diff.empty()) {
        err << "kestrix-sim: " << path << ": " << diff << '\n';
        return 1;
    }
    out << "verified: the game is the one recorded\n";
    return 0;
}
