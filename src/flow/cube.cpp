// The cube's part of a pass: the rules' step when the logic step allowed it
// (ZK_UPDATE), with the sight the picture of a drawn pass shows, and the
// cues it raised played at once.
#include "flow/flow.h"
#include "game/game.h"
#include "game/pass.h"
#include "world/draw.h"

namespace {

// Kept between passes so that each step reuses its storage.
zk_level_sight cube_sight;
bool sight_taken = false;

}  // namespace

void flow_advance_cube(int allowed)
{
    sight_taken = allowed && (flow.mode & ZK_UPDATE) && (flow.mode & ZK_DRAW);
    if (allowed && (flow.mode & ZK_UPDATE))
        zk_level_step(zk_game.level, sight_taken ? &cube_sight : nullptr);
    flow_play_cues();
}

const zk_level_sight *flow_cube_sight() { return sight_taken ? &cube_sight : nullptr; }
