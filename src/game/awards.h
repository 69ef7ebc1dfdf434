// The points a level end adds in its tally, and the length of the game.
#pragma once

#include <cstdint>

// The game's last level: its end leads to the ending, and its completion
// pays ten times as much. A level number past it in the hall of fame is a
// game played to the end.
constexpr int32_t ZK_LAST_LEVEL = 35;

// The tally's rates, before the difficulty factor of zk_score_add.
constexpr int32_t ZK_OVERKILL_POINTS = 30;       // per block destroyed beyond the quota
constexpr int32_t ZK_COMPLETION_POINTS = 10000;  // for the quota met on an ordinary level
constexpr int32_t ZK_MODIFIER_POINTS = 10;       // per unit of the level's bonus

bool zk_level_is_last(int32_t level_no);
bool zk_game_cleared(int32_t level_no);  // level_no lies past the last level

// Each award of the tally, held within what zk_score_add takes (0 when
// there is nothing to award).
int32_t zk_award_overkill(uint32_t destroyed, uint32_t quota);
int32_t zk_award_completion(bool last_level);
int32_t zk_award_modifier(uint32_t bonus);
