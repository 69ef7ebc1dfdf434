// Single-block access to the front row for the play controller. Coordinates
// out of the cube read as an absent block and are never written.
#pragma once

#include "game/level.h"

int flow_get_tex(const zk_level *level, int x, int plane, int row);
void flow_set_tex(zk_level *level, int x, int plane, int row, int tex);
int flow_is_death(const zk_level *level, int x, int plane, int row);
int flow_is_fall(const zk_level *level, int x, int plane, int row);
