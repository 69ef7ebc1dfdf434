#include "flow/your_games_list.h"

#include "replay/replay_store.h"

your_games_record your_games;

namespace {
// More than the folder keeps (the hall of fame's and 20 others), for the
// player's own files there.
const size_t MOST_GAMES = 100;
}  // namespace

void your_games_refresh()
{
    your_games.paths.clear();
    your_games.rows.clear();
    for (replay_store_game &g : replay_store_games(MOST_GAMES)) {
        zk_game_row r;
        r.when = g.saved;
        r.difficulty = g.replay.difficulty;
        r.score = g.replay.score;
        r.level = g.replay.level;
        r.practice = replay_practice(g.replay);
        r.continued = !g.replay.continued.empty();
        your_games.rows.push_back(r);
        your_games.paths.push_back(std::move(g.path));
    }
    if (your_games.first >= your_games.rows.size())
        your_games.first = 0;
}
