// The system data loader: data/system.dat made from the input (see
// fuzz_write_packfile) and read as zk_init reads it. What zk_init does with
// the font besides OpenGL follows: the glyph atlas is laid out (its upload,
// AllegroGL's font conversion and the picture textures need a GL context
// and are left out).
#include <allegro.h>

#include <cstdint>

#include "world/glyph_atlas.h"
#include "world/resources.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!fuzz_write_packfile(fuzz_path("data", "system.dat"), data, size, KESTRIX_SYSTEM_PASSWORD))
        return 0;
    DATAFILE *dat = zk_load_system_data();
    if (!dat)
        return 0;
    zk_glyph_atlas_destroy(zk_glyph_atlas_layout(static_cast<FONT *>(dat[0].dat)));
    unload_datafile(dat);
    return 0;
}
