// The AFTERMATH tally of the level end: its lines slide in one step after
// another as afm counts up, then the prompts rise from below.
#include <allegro.h>

#include <cstdio>
#include <string>

#include "frontend/globals.h"
#include "frontend/hud_items.h"
#include "frontend/screen_items.h"
#include "frontend/text.h"
#include "frontend/text_wrap.h"
#include "game/game.h"
#include "input/vgamepad.h"
#include "lang/lang.h"
#include "world/resources.h"

namespace {

const int CENTERED = TEXT_FX_CENTER | TEXT_FX_SHADOW;
const int LEFT_ALIGNED = TEXT_FX_SHADOW;
const int RIGHT_ALIGNED = TEXT_FX_RIGHT | TEXT_FX_SHADOW;

// A line that enters in step `step`: while afm is that step it slides in
// from `from` at 2 units per fxd, afterwards it stands at `x`.
struct tally_line {
    int step;
    float x, y;
    float from;  // x at fxd 0
    int flags;
    float pulse;
    std::string text;
};

void put_line(zk_text_list &list, const tally_line &line)
{
    if (afm < line.step)
        return;
    float x = line.x;
    if (afm == line.step)
        x = line.from < line.x ? line.from + 2 * fxd : line.from - 2 * fxd;
    zk_text_put(list, x, line.y, line.flags, zk_hud_pulse(line.pulse), line.text);
}

std::string amount(const char *fmt, long long count, long long value)
{
    char buf[ZK_TEXT_BUFFER];
    std::snprintf(buf, sizeof buf, fmt, count, value);
    return buf;
}

// The prompt on its line at -160, clear of the combo and bonus panels in
// the corners: a longer one (a translation) in two lines a little higher.
void put_prompt(zk_text_list &list, int lowered, zk_rgb color, const std::string &text)
{
    constexpr int WIDEST = 420;
    FONT *font = zk_text_font();
    if (!font || text_length(font, text.c_str()) <= WIDEST) {
        zk_text_put(list, 0, -160 + lowered, CENTERED, color, text);
        return;
    }
    float y = -149.0f + lowered;
    for (const std::string &line : zk_text_wrap(font, text, WIDEST)) {
        zk_text_put(list, 0, y, CENTERED, color, line);
        y -= 22.0f;
    }
}

enum { OK_CONTROL = 6, CANCEL_CONTROL = 7 };

// The controller's button of a control, or the control's own word when it has none.
const char *pad_word(int control)
{
    const char *name = menu_control_name(control);
    return name ? name : control == OK_CONTROL ? lang_tr("OK") : lang_tr("CANCEL");
}

// A prompt after a controller was pressed last: the buttons of the
// controls `first` and `second` in the place of the words.
std::string pad_prompt(const char *fmt, int first, int second = CANCEL_CONTROL)
{
    char buf[ZK_TEXT_BUFFER];
    std::snprintf(buf, sizeof buf, fmt, pad_word(first), pad_word(second));
    zk_text_trim_utf8(buf);
    return buf;
}

void prompt_items(zk_text_list &list, bool met)
{
    if (afm < 5)
        return;
    // Rising from 125 units below while the fifth step runs.
    const int lowered = afm == 5 ? 125 - fxd / 2 : 0;
    const zk_rgb grey{155, 155, 155};
    const zk_rgb blue{155, 155, 255};
    const bool pad = vgamepad.from_pad != 0;
    if (met) {
        // TRANSLATORS: %s is the controller's button bound to Ok ("A", "CROSS").
        put_prompt(list, -lowered, blue,
                   pad ? pad_prompt(lang_tr("'%s' TO CONTINUE"), OK_CONTROL) : lang_tr("'OK' TO CONTINUE"));
    } else if (zk_game.continues < 0) {
        // TRANSLATORS: %s is the controller's button bound to Cancel ("B", "CIRCLE").
        put_prompt(list, -lowered, grey,
                   pad ? pad_prompt(lang_tr("'%s' TO GIVE UP"), CANCEL_CONTROL) : lang_tr("'CANCEL' TO GIVE UP"));
    } else {
        // TRANSLATORS: the controller's buttons bound to Ok, then to Cancel ("A", "B").
        put_prompt(list, -lowered, grey,
                   pad ? pad_prompt(lang_tr("'%s' TO REPLAY, '%s' TO GIVE UP"), OK_CONTROL)
                       : lang_tr("'OK' TO REPLAY, 'CANCEL' TO GIVE UP"));
        zk_text_add(list, 0, -200 - lowered, CENTERED, blue, lang_tr("CONTINUES: %d"),
                    zk_game.continues);
    }
}

}  // namespace

void zk_hud_tally_items(zk_text_list &list, const zk_hud_values &v)
{
    const bool met = zk_game.destroyed >= zk_game.quota;
    // While the overkill line slides in, its amount is not yet padded.
    const bool sliding = afm == 2;
    const long long extra = met ? static_cast<long long>(zk_game.destroyed) - zk_game.quota : 0;
    const tally_line lines[] = {
        {0, 0, 160, -500, CENTERED, 0.0f, lang_tr("AFTERMATH")},
        {1, 0, 120, 500, CENTERED, 0.1f, met ? lang_tr("Level complete!") : lang_tr("Level not completed")},
        {2, -300, 30, -800, LEFT_ALIGNED, 0.2f, lang_tr("OVERKILL BONUS")},
        {2, 300, 30, 800, RIGHT_ALIGNED, 0.2f,
         amount(sliding ? "%lldx %lld" : "%lldx %3lld", extra, v.overkill)},
        {3, -300, -10, -800, LEFT_ALIGNED, 0.3f, lang_tr("COMPLETION BONUS")},
        {3, 300, -10, 800, RIGHT_ALIGNED, 0.3f, amount("%lldx %3lld", met ? 1 : 0, v.completion)},
        {4, -300, -50, -800, LEFT_ALIGNED, 0.4f, lang_tr("MODIFIER BONUS")},
        {4, 300, -50, 800, RIGHT_ALIGNED, 0.4f,
         amount("%lldx %3lld", zk_game.bonus, v.modifier)},
    };
    for (const tally_line &line : lines)
        put_line(list, line);
    prompt_items(list, met);
}
