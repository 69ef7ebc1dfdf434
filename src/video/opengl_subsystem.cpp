// Subsystem 9: AllegroGL with the frame-buffer wishes every mode starts from.
#include <allegro.h>
#include <alleggl.h>

#include "engine/system.h"
#include "video/video.h"

namespace {

int install()
{
    if (install_allegro_gl() != 0)
        return 0;
    allegro_gl_set(AGL_SUGGEST, AGL_COLOR_DEPTH | AGL_Z_DEPTH | AGL_DOUBLEBUFFER | AGL_RENDERMETHOD);
    allegro_gl_set(AGL_REQUIRE, AGL_WINDOWED);
    return 1;
}

int remove()
{
    remove_allegro_gl();
    return 1;
}

}  // namespace

void mwk_video_register_subsystem()
{
    mwk_system_register(MWK_SUBSYS_OPENGL, {install, remove, nullptr, nullptr});
}
