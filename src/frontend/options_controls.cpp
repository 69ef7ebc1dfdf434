// The controls list and the key capture: labels and key names of the ten
// controls in two columns.
#include <allegro.h>
#include <alleggl.h>

#include <cstring>

#include "engine/system.h"
#include "frontend/globals.h"
#include "frontend/gl2d.h"
#include "frontend/options_veil.h"
#include "frontend/screen_items.h"
#include "frontend/screens.h"
#include "frontend/text.h"
#include "input/pad_buttons.h"
#include "input/vgamepad.h"
#include "lang/lang.h"

namespace {

// Builds the control table and finds the name each control is shown by. A row's index is also its
// index into the settings' key and pad bindings, so the rows must keep that order. The table asks
// menu_control_name for each row, which picks the pad's or the keyboard's binding by
// vgamepad.from_pad; menu_prompt_word goes through it too. Positions follow menu_fx as it stands
// at the call.
struct control_row {
    const char *label;
    float y;
    float k;  // slide speed
};

// Up, Down, Left, Right, RotLeft in the left column; RotRight, Ok, Cancel,
// CamLeft, CamRight in the right one.
const control_row control_rows[MWK_CONTROL_COUNT] = {
    {LANG_N("UP"), 220, 3.5f},     {LANG_N("DOWN"), 180, 3.0f}, {LANG_N("LEFT"), 140, 2.5f},
    {LANG_N("RIGHT"), 100, 2.0f},  {LANG_N("ROT.CCW"), 60, 1.5f}, {LANG_N("ROT.CW"), 220, 3.5f},
    {LANG_N("OK"), 180, 3.0f},     {LANG_N("CANCEL"), 140, 2.5f}, {LANG_N("P.LEFT"), 100, 2.0f},
    {LANG_N("P.RIGHT"), 60, 1.5f},
};

const int LEFT_ALIGNED = TEXT_FX_SHADOW;
const int RIGHT_ALIGNED = TEXT_FX_SHADOW | TEXT_FX_RIGHT;

}  // namespace

void menu_controls_divider_draw()
{
    // Both colours have alpha 0, so the destination keeps its full weight and the grey is added to
    // it: nothing at the bottom, 0.5 at the top.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    const zk_gl_under_layer layer;
    zk_gl_rect_vgrad(-5.0f, 40.0f - menu_fx, 5.0f, 240.0f - menu_fx, {0, 0, 0, 0},
                     {0.5f, 0.5f, 0.5f, 0.0f});
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
}

const char *menu_key_name(int32_t code)
{
    if (!(code & VGAMEPAD_KEYBOARD))
        return nullptr;
    // The method bits must go before the code can index key_labels; the range check then keeps an
    // unknown code from reading outside the table.
    const int32_t k = vgamepad_controlcode_stripmethod(code);
    const int32_t table = static_cast<int32_t>(sizeof key_labels / sizeof key_labels[0]);
    if (k < 0 || k >= table)
        return nullptr;
    const char *name = key_labels[k];
    return (name && name[0]) ? lang_tr(name) : nullptr;
}

const char *menu_control_name(int control)
{
    if (control < 0 || control >= MWK_CONTROL_COUNT || !mwk_system.settings)
        return nullptr;
    if (vgamepad.from_pad) {
        const char *label = pad_button_label(mwk_system.settings->pad[control], vgamepad.pad_family);
        return pad_button_label_is_word(label) ? lang_tr(label) : label;
    }
    return menu_key_name(mwk_system.settings->controls[control]);
}

const char *menu_prompt_word(int control, const char *word)
{
    // While keys are in use the bound key is not looked up, so rebinding one leaves the prompt's
    // word as it was.
    const char *name = vgamepad.from_pad ? menu_control_name(control) : nullptr;
    return name ? name : lang_tr(word);
}

zk_text_list menu_controls_table_items(int highlight)
{
    zk_text_list list;
    const float f = menu_fx;
    for (int i = 0; i < MWK_CONTROL_COUNT; ++i) {
        const control_row &row = control_rows[i];
        const bool left = i < 5;
        const zk_rgb label_color = (i == highlight) ? zk_rgb{255, 105, 105} : ZK_ITEM_RGB;
        // The columns slide outward, upper rows faster: at f = 100 the UP label has moved from
        // -300 to -650, RIGHT only to -500.
        if (left)
            zk_text_put(list, -300.0f - row.k * f, row.y, LEFT_ALIGNED, label_color, lang_tr(row.label));
        else
            zk_text_put(list, 300.0f + row.k * f, row.y, RIGHT_ALIGNED, label_color, lang_tr(row.label));
        const char *name = menu_control_name(i);
        // A control with no name keeps its label and leaves the name column blank.
        if (!name)
            continue;
        if (left)
            zk_text_put(list, -10.0f - row.k * f, row.y, RIGHT_ALIGNED, ZK_GREEN_RGB, name);
        else
            zk_text_put(list, 10.0f + row.k * f, row.y, LEFT_ALIGNED, ZK_GREEN_RGB, name);
    }
    return list;
}

