/*
 * Queues name pointers without copying their text, then plays and clears them in one pass.
 */
#include "game/cues.h"

zk_cues_record zk_cues;

void zk_cue(const char *name) { zk_cues.pending.push_back(name); }

void zk_cues_take(void (*play)(const char *name))
{
    if (play)
        for (const char *name : zk_cues.pending)
            play(name);
    zk_cues.pending.clear();
}
