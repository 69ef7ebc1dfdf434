// The replays kept beside the hall of fame: one file per game, named after
// the moment it ended, those of the hall of fame's games and the newest
// REPLAY_STORE_OTHERS others kept. The folder is only ever read through
// replay_read: what is not a regular file is never opened.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "replay/replay_file.h"

enum { REPLAY_STORE_OTHERS = 20 };

// What ties a replay to an entry of the hall of fame: the entry holds no
// more than its score, its level and its name.
struct replay_key {
    uint32_t score = 0;
    int32_t level = 0;
    std::string name;
};

// The folder of the replays: replays/ beside hiscore.dat.
std::string replay_store_folder();
// The file name for a game that ended at `when` with `score`.
std::string replay_store_name(std::time_t when, uint32_t score);
// Saves a replay as a new file in the folder (made when missing) and removes
// what is no longer kept. The path written, "" when it could not be saved.
std::string replay_store_save(const replay_record &replay, const std::vector<replay_key> &hall,
                              std::time_t when);
// Writes a saved replay again (the name entered in the hall of fame added);
// 0, with a line in the log saying why, when it cannot be.
int replay_store_rewrite(const std::string &path, const replay_record &replay);
// Removes the replays beyond those of the hall of fame, the newest `others`
// more (newest by the time they were saved, not by their names) and `keep`
// (the path of the replay just saved). Only files this game wrote go: a
// regular file under a name the store gives that reads back as a replay;
// links, folders and the player's other files stay.
void replay_store_prune(const std::vector<replay_key> &hall, size_t others = REPLAY_STORE_OTHERS,
                        const std::string &keep = "");
// The newest replay of each hall-of-fame entry of `keys`, in one walk over
// the folder; a file serves one entry only, so two equal entries are two
// games. "" where none is kept.
std::vector<std::string> replay_store_find_all(const std::vector<replay_key> &keys);
// A replay of the folder as the player's games list it.
struct replay_store_game {
    std::string path;
    std::time_t saved = 0;  // when it was saved (its file's modification time)
    replay_record replay;
};
// The replays of the folder that read as replays, newest first (by when
// they were saved), at most `most` of them.
std::vector<replay_store_game> replay_store_games(size_t most);

// The newest replay of the hall-of-fame entry `key`; "" when none is kept.
std::string replay_store_find(const replay_key &key);
