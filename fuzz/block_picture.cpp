// The block-picture override: the player's own block1.tga made from the
// input, loaded as the texture builder loads it (the upload that follows
// needs a GL context and is left out). The colour depth alternates between
// the game's two, which Allegro converts the picture to.
#include <allegro.h>

#include <cstdint>
#include <cstdlib>

#include "world/texgen.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!fuzz_write_file(fuzz_path("own", "block1.tga"), data, size))
        return 0;
    set_color_depth(size % 2 ? 16 : 32);
    BITMAP *image = zk_texgen_block_image(0);
    if (image) {
        // Only the sides the block textures take are accepted.
        for (const int side : {image->w, image->h})
            if (side != 32 && side != 64 && side != 128 && side != 256)
                std::abort();
        destroy_bitmap(image);
    }
    return 0;
}
