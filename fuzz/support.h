// What the fuzz targets share: Allegro's null system, a scratch folder that
// stands in for the game's data and user folders, and the ways an input
// becomes a file there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// How a packed file is made from an input: its first byte, modulo 3, picks
// the way the rest is written.
enum fuzz_packfile_mode : uint8_t {
    FUZZ_PACKFILE_STORED = 0,  // through the packfile layer, not compressed
    FUZZ_PACKFILE_PACKED = 1,  // through the packfile layer, compressed (LZSS)
    FUZZ_PACKFILE_RAW = 2,     // the bytes as they are: the file itself
};

// Allegro with the null system driver (no display, no timers) and a 32-bit
// colour depth; the scratch folder made and mwk_paths pointed into it; the
// log written to /dev/null, so that every line is still formatted. Runs
// once, from LLVMFuzzerInitialize.
void fuzz_start();

// Allegro's sound with the null driver, which hands out voices that sound
// nowhere. Once; after fuzz_start.
void fuzz_start_sound();

// Folders of the scratch tree: data/ (the data folder, with music/ and
// sfx/), user/ (settings, log, hall of fame) and own/ (the player's block
// pictures).
std::string fuzz_path(const char *folder, const char *name);

// Where a screen's texts go when the fuzz targets print them: placed and
// formatted, then dropped (the drawing needs a GL context).
struct zk_text_target;
extern const zk_text_target fuzz_text_nowhere;

// Writes the bytes as the file `path`; false when it cannot.
bool fuzz_write_file(const std::string &path, const uint8_t *data, size_t size);

// Writes a packed file made from an input (see fuzz_packfile_mode), the
// layer encrypted with `password` (none when NULL). An empty input gives an
// empty file. Leaves no packfile password set.
bool fuzz_write_packfile(const std::string &path, const uint8_t *data, size_t size,
                         const char *password);
