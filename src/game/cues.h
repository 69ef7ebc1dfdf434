// Sound cues raised by the rules (a turn starts, a block bursts), kept in
// the order they came until the flow takes them and plays them. The rules
// never play a sound themselves, so they run the same with no sound at all.
#pragma once

#include <vector>

struct zk_cues_record {
    std::vector<const char *> pending;  // names of effects (string literals)
};

extern zk_cues_record zk_cues;

void zk_cue(const char *name);
// Hands every pending cue to play (which may be NULL to drop them), oldest
// first, and forgets them.
void zk_cues_take(void (*play)(const char *name));
