/*
 * Draws a centred label over a plate sized to its text. The plate reaches kPlateMargin pixels past
 * each side of the label and is clipped to the row; plate and text share the colour of the active
 * and enabled state.
 */
#include "menu/menu_entry_definition_label_line.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "menu/menu_entry_common.h"

namespace qm {

namespace {
constexpr double kPlateMargin = 14;
}  // namespace

_MenuEntryDefinitionLabelLine::_MenuEntryDefinitionLabelLine(std::string label_, const std::string& shown,
                                                             EnabledTest check_enabled_)
    : MenuEntryDefinition(std::move(check_enabled_)), label(std::move(label_)) {
    label_scribble = __menu_make_label_element(shown, style->font_name, 1, 0);
    // Measured once, so the style's font at construction fixes the entry's height.
    label_scribble_height = label_scribble->get_height();
}

void _MenuEntryDefinitionLabelLine::_render_virtual(MenuEntry&, MenuController&, double, double, bool is_active,
                                                    double x1, double y1, double x2) {
    const int colour = __menu_click_entry_colour(is_active, is_enabled());
    // The plate holds the centred label with room on either side, never past the row.
    const double middle = __menu_round_mean(x1, x2);
    // E.g. a label 101 pixels wide gives ceil(50.5) + 14 = 65, a plate 130 pixels wide around the
    // middle.
    const double half = std::ceil(label_scribble->get_width() / 2) + kPlateMargin;
    __menu_draw_row_plate(colour, std::max(x1, middle - half), y1, std::min(x2, middle + half),
                          label_scribble_height - 2);
    label_scribble->blend(colour, 1);
    label_scribble->draw(__menu_round_mean(x1, x2), y1);
}

}  // namespace qm
