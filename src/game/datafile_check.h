// Check of a datafile before Allegro's loader sees it: Allegro trusts the
// sizes and types it reads and can crash on a cut, damaged or forged file.
#pragma once

#include <cstddef>

struct DATAFILE;

// What a datafile may hold besides plain data (objects of a type without an
// Allegro loader, which Allegro keeps as bytes) and object properties.
enum zk_datafile_kind {
    ZK_DATAFILE_LEVELS,     // plain data only
    ZK_DATAFILE_RESOURCES,  // also fonts and bitmaps
};

// True when `path`, opened with `password` (none when NULL), holds a
// datafile that Allegro's loader reads without harm: every object unpacks to
// exactly its sizes as Allegro reads them, no object type other than `kind`
// allows, and fonts and bitmaps hold all their headers promise. Leaves the
// packfile password set to none.
bool zk_datafile_intact(const char *path, const char *password, zk_datafile_kind kind);

// The datafile loaded by Allegro once zk_datafile_intact accepted it, or
// NULL. Leaves the packfile password set to none.
DATAFILE *zk_datafile_load(const char *path, const char *password, zk_datafile_kind kind);

// The objects of a loaded datafile, up to its end marker.
size_t zk_datafile_objects(const DATAFILE *dat);
