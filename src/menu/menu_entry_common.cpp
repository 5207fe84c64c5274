/*
 * Shared helpers for the clickable entry types: the click test, the choice of label colour, the
 * row plate drawn behind a hovered label, label text elements, midpoint rounding and reading
 * configuration flags.
 */
#include "menu/menu_entry_common.h"

#include "engine/gfx/sprite.h"
#include "engine/input/input.h"
#include "geometry/draw_helpers.h"
#include "engine/maths.h"
#include "menu/menu_misc.h"
#include "startup/game_configurations.h"

namespace qm {

bool __menu_click_entry_fires(MenuEntryDefinition& definition, MenuEntry& entry, MenuController& controller,
                              double mouse_x, double mouse_y, bool is_active, double x1, double y1, double x2,
                              double own_height, int prompt) {
    if (!is_active) return false;
    if (prompt > 0) menu_show_prompt(entry, MENU_INPUT_CONFIRM, prompt);
    if (!definition.is_enabled()) return false;
    const bool hovered = controller.is_mouse_enabled() &&
                         engine::point_in_rectangle(mouse_x, mouse_y, x1, y1, x2, y1 + own_height);
    if (hovered) controller.set_cursor(MENU_CURSOR_POINTER);
    // Keyboard confirm is tested first and needs no hover, so it fires wherever the pointer is.
    if (controller.is_keyboard_enabled() && controller.check_pressed(MENU_INPUT_CONFIRM)) return true;
    // The left press is read straight from the engine, not through the controller; the controller
    // only gates it through is_mouse_enabled and the hover test.
    return hovered && engine::mouse_check_button_pressed(MENU_MOUSE_LEFT);
}

int __menu_click_entry_colour(bool is_active, bool enabled) {
    if (!enabled) return MENU_ENTRY_COLOUR_DISABLED;
    return is_active ? MENU_ENTRY_COLOUR_ACTIVE : MENU_ENTRY_COLOUR_IDLE;
}

void __menu_draw_row_plate(int label_colour, double x1, double y1, double x2, double height) {
    // When the sprite is missing, nothing is drawn behind the row.
    if (label_colour == MENU_ENTRY_COLOUR_ACTIVE && engine::sprite_exists(spr_menu_row_hovered))
        draw_nine_slice(spr_menu_row_hovered, 0, x1, y1, x2, y1 + height, 0, MENU_ENTRY_COLOUR_WHITE, 1);
}

std::shared_ptr<engine::TextElement> __menu_make_label_element(std::string_view text, std::string_view font_name,
                                                                int halign, int valign) {
    auto element = std::make_shared<engine::TextElement>(std::string(text));
    element->starting_format(font_name, MENU_ENTRY_COLOUR_WHITE).align(halign, valign);
    return element;
}

// For 10 and 15 the mean 12.5 gives 12; for 10 and 17 the mean 13.5 gives 14.
double __menu_round_mean(double a, double b) { return engine::round((a + b) / 2); }

// Configs is tested before it is dereferenced, so the answer is false and nothing is read while it
// is null.
bool __menu_config_flag(bool GameConfigurations::*flag) { return Configs && (*Configs).*flag; }

}  // namespace qm
