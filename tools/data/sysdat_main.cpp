// kestrix-sysdat: writes data/system.dat from a TrueType font and three
// pictures: object 0 the font, 1 the intro picture, 2 the title picture,
// 3 the menu picture. Pictures must have power-of-two sides.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "datafile_writer.h"
#include "font_render.h"
#include "picture.h"

namespace {

// The v > 0 test matters for zero, which the bit test alone would accept.
bool power_of_two(int v) { return v > 0 && (v & (v - 1)) == 0; }

int fail(const std::string &message)
{
    std::fprintf(stderr, "kestrix-sysdat: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 7) {
        std::fputs("usage: kestrix-sysdat OUT.dat FONT.ttf PIXELS INTRO.ppm TITLE.ppm MENU.ppm\n",
                   stderr);
        // Wrong usage exits with 2, other failures with 1 through fail.
        return 2;
    }
    // atoi gives 0 for text that is no number, which the range check then refuses.
    const int pixels = std::atoi(argv[3]);
    if (pixels < 6 || pixels > 64)
        return fail("font size must be 6 to 64 pixels");
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return fail("cannot start Allegro");

    // The font takes index 0 here; the loop appends arguments 4 to 6 as objects 1 to 3, so
    // argument order fixes object order.
    std::vector<kdat_object> objects(1);
    objects[0].type = DAT_FONT;
    std::string error;
    if (!kdat_render_font(argv[2], pixels, ' ', '~', &objects[0].data, &error))
        return fail(error);
    for (int i = 4; i <= 6; i++) {
        kdat_picture picture;
        if (!kdat_read_ppm(argv[i], &picture, &error))
            return fail(error);
        if (!power_of_two(picture.width) || !power_of_two(picture.height))
            return fail(std::string(argv[i]) + ": sides must be powers of two");
        // Must come before the encoding, which copies the pixels.
        kdat_unmask(&picture);
        objects.push_back({DAT_BITMAP, kdat_encode_bitmap(picture)});
    }
    // The output is opened only now, so bad input leaves an existing file untouched.
    if (!kdat_write(argv[1], KESTRIX_SYSTEM_PASSWORD, objects, &error))
        return fail(error);
    return 0;
}
// Allegro needs this after main on some platforms, where it supplies the real entry point.
END_OF_MAIN()
