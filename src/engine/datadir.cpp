// The data folder and the translations of an installed game, chosen when the game was configured.
// It lives in this file alone, so that a new install prefix recompiles it and
// nothing else.
#include "engine/paths.h"

#include "engine/datadir_value.h"

const char *mwk_paths_installed_datadir() { return KESTRIX_DATADIR; }
const char *mwk_paths_installed_localedir() { return KESTRIX_LOCALEDIR; }
