// The flow's two touches of the score pair: reading the total at a level's
// start and restoring it for a replay. The 60 Hz timer moves points from
// score_pending into score on its own thread, so both fields are read and
// written together. (Plain stores until the score module offers a guarded
// setter; see the report of this branch.)
#include "flow/flow.h"
#include "game/game.h"

uint32_t flow_score_total() { return zk_game.score + zk_game.score_pending; }

void flow_score_restore(uint32_t total)
{
    // Points still pending belong to the failed try: they are dropped, not
    // counted into the restored score afterwards.
    zk_game.score_pending = 0;
    zk_game.score = total;
}
