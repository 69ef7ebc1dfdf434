#include <allegro.h>

#include "engine/system.h"

int main(int argc, char **argv)
{
    mwk_system_add_args(argc, argv);
    mwk_system_init();
    return mwk_system_exit(0);
}
END_OF_MAIN()
