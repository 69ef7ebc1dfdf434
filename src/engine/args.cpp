// The command line: '-width=X', '-height=X', '-depth=X', '-fullscreen=X' and '-?'.
#include <cstdio>
#include <cstring>

#include "engine/system.h"
#include "engine/util.h"

void mwk_system_add_args(int argc, char **argv)
{
    // Every word, the program name included. Added at the front one by one:
    // the list runs from the last '-' argument to the first, so the first
    // occurrence of an option is applied last and wins.
    for (int i = 0; i < argc; ++i) {
        if (argv[i][0] != '-')
            continue;
        mwk_ll_node *node = mwk_ll_create_node(argv[i]);
        mwk_system.args = mwk_ll_add_first(mwk_system.args, node);
    }
}

void mwk_args_print_usage(FILE *out)
{
    std::fprintf(out, "%s v%s.%s (%s)\n\n", MWK_PRODUCT_NAME, MWK_VERSION_MAJOR, MWK_VERSION_MINOR,
                 MWK_VERSION_BUILD);
    std::fputs("   -width=X              Set window width (ex. 640, 480)\n", out);
    std::fputs("   -height=X             Set window height (ex. 320, 240)\n", out);
    std::fputs("   -depth=X              Set window bit depth (ex. 16, 32)\n", out);
    std::fputs("   -fullscreen=X         Set window fullscreen (0=no, 1=yes)\n", out);
    std::fputs("\n", out);
}

static int32_t *option_field(mwk_settings *s, const char *name)
{
    if (std::strcmp(name, "-width") == 0) return &s->width;
    if (std::strcmp(name, "-height") == 0) return &s->height;
    if (std::strcmp(name, "-depth") == 0) return &s->depth;
    if (std::strcmp(name, "-fullscreen") == 0) return &s->fullscreen;
    return nullptr;
}

int mwk_args_parse(mwk_ll_node *args, mwk_settings *into)
{
    for (mwk_ll_node *node = args; node; node = node->next) {
        char **pieces = mwk_explode("=", static_cast<const char *>(node->data));
        if (!pieces)
            continue;
        const int n = mwk_count(pieces);
        const bool usage = n == 1 && std::strcmp(pieces[0], "-?") == 0;
        if (n == 2 && into) {
            // Digits only: "-width=-1" sets 1, which validation then rejects.
            if (int32_t *field = option_field(into, pieces[0]))
                *field = mwk_stoi(pieces[1]);
        }
        mwk_explode_free(pieces);
        if (usage)
            return 1;
    }
    return 0;
}
