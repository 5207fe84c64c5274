#include "menu/menu_entry_definition_boolean.h"

#include <utility>

#include "menu/menu_entry_common.h"

namespace qm {

_MenuEntryDefinitionBoolean::_MenuEntryDefinitionBoolean(std::string label_, MenuGetter getter_, MenuSetter setter_,
                                                         MenuFormatter formatter_, EnabledTest check_enabled_)
    : MenuEntryDefinition(std::move(check_enabled_)),
      label(std::move(label_)),
      getter(std::move(getter_)),
      setter(std::move(setter_)),
      formatter(std::move(formatter_)) {
    label_scribble = __menu_make_label_element(label, style->font_name, 0, 0);
    label_scribble_height = label_scribble->get_height();
}

MenuResult _MenuEntryDefinitionBoolean::_step_virtual(MenuEntry& entry, MenuController& controller, double mouse_x,
                                                      double mouse_y, bool is_active, double x1, double y1,
                                                      double x2) {
    if (!__menu_click_entry_fires(*this, entry, controller, mouse_x, mouse_y, is_active, x1, y1, x2,
                                  label_scribble_height - 2, 2))
        return MENU_RESULT_NONE;
    // The negated truth goes to the setter as a number, 1 or 0.
    return setter(engine::RValue(getter().truthy() ? 0.0 : 1.0));
}

void _MenuEntryDefinitionBoolean::_render_virtual(MenuEntry&, MenuController&, double, double, bool is_active,
                                                  double x1, double y1, double x2) {
    const engine::RValue previous = value;
    value = getter();
    // The text is rebuilt only when the value changed; an undefined first value leaves no text to draw.
    if (!engine::values_equal(value, previous))
        value_scribble = __menu_make_label_element(formatter(value), style->font_name, 2, 0);
    // Unlike the function entry, a disabled check box keeps its colours.
    const int colour = is_active ? MENU_ENTRY_COLOUR_ACTIVE : MENU_ENTRY_COLOUR_IDLE;
    // Reaches 3 pixels into the section's free margin on either side, so the texts do not touch its edges.
    __menu_draw_row_plate(colour, x1 - 3, y1, x2 + 3, label_scribble_height - 2);
    label_scribble->blend(colour, 1).draw(x1, y1);
    if (value_scribble) value_scribble->blend(colour, 1).draw(x2, y1);
}

double _MenuEntryDefinitionBoolean::_get_height_virtual(MenuEntry&, double) { return label_scribble_height - 2; }

}  // namespace qm
