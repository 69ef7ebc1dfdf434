// What the drawing of a frame costs: the triangles drawn and the faces left
// out, counted by every drawing call, and the last finished frame's counts
// for the window title.
#pragma once

#include <cstdint>

#include "engine/shared_value.h"

struct zk_frame_record {
    uint32_t tris;      // triangles of the frame being drawn
    uint32_t dropped;   // block faces culled from it
    mwk_shared<uint32_t> tris_last;     // read by the statistics title on the timer thread
    mwk_shared<uint32_t> dropped_last;
};

extern zk_frame_record zk_frame;
