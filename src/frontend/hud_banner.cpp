// What the level banner says besides the level number: the level's hint
// under it, and, from the moment the banner takes Ok, a prompt naming the
// key bound to Ok, so that a player sees when a press will count.
#include <allegro.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/system.h"
#include "frontend/globals.h"
#include "frontend/hud_items.h"
#include "frontend/screen_items.h"
#include "frontend/text.h"
#include "frontend/text_wrap.h"
#include "game/game.h"
#include "lang/lang.h"
#include "world/resources.h"

namespace {

constexpr zk_rgb HINT_RGB{105, 205, 205};
constexpr zk_rgb PROMPT_RGB{155, 155, 255};  // the colour of the tally's 'OK' prompt
constexpr int HINT_WIDTH = 560;               // units of the 640-unit screen
constexpr float HINT_TOP = -50.0f;            // the banner stands at 0
constexpr float HINT_LINE = 26.0f;            // the font's line is 22 units
constexpr size_t HINT_LINES = 4;              // the lines between the banner and the prompt
constexpr float PROMPT_Y = -172.0f;            // above the clock at -215
constexpr int OK_CONTROL = 6;                 // Ok's place among the ten controls

}  // namespace

std::string zk_hud_ok_prompt_as(const char *format)
{
    const char *name = menu_control_name(OK_CONTROL);
    char text[ZK_TEXT_BUFFER];
    zk_text_format(text, sizeof text, format, name ? zk_text_upper(name).c_str() : "'OK'");
    return text;
}

std::string zk_hud_ok_prompt()
{
    // TRANSLATORS: %s is the name of the key or controller button bound to Ok, in capitals ("SPACE",
    // "A", "CROSS"), or 'OK'.
    return zk_hud_ok_prompt_as(lang_tr("PRESS %s"));
}

void zk_hud_banner_items(zk_text_list &list)
{
    FONT *measure = zk_text_font();
    const int flags = TEXT_FX_CENTER | TEXT_FX_SHADOW;
    const std::vector<std::string> lines =
        zk_text_wrap_lines(measure, lang_tr(std::string(zk_game.hint)), HINT_WIDTH, HINT_LINES);
    for (size_t i = 0; i < lines.size(); ++i)
        zk_text_put(list, 0, HINT_TOP - HINT_LINE * i, flags, HINT_RGB, lines[i]);
    if (level_start_ready())
        zk_text_put(list, 0, PROMPT_Y, flags, PROMPT_RGB, zk_hud_ok_prompt());
}
