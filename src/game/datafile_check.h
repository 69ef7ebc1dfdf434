// Structural check of a datafile before Allegro's loader sees it: Allegro
// trusts the sizes it reads and can crash on a cut or forged file.
#pragma once

// True when `path`, opened with `password` (none when NULL), holds a
// complete datafile: every object and property lies inside the file, and
// fonts and bitmaps hold all the pixels their headers promise. Leaves the
// packfile password set to none.
bool zk_datafile_intact(const char *path, const char *password);
