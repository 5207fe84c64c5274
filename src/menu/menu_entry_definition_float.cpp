/*
 * Steps a number with the keyboard and draws it beside its label. _step_virtual reads the value
 * through the getter, adds or subtracts the increment, clamps only toward the bound on that side,
 * and returns whatever the setter returns. _render_virtual draws the label at the row's left and
 * the formatted value at x2. The label element is made once; its font and colour are applied again
 * before each draw and each measure.
 */
#include "menu/menu_entry_definition_float.h"

#include <algorithm>
#include <utility>

#include "menu/menu_entry_common.h"
#include "menu/menu_misc.h"
#include "menu/menu_value_element.h"

namespace qm {

_MenuEntryDefinitionFloat::_MenuEntryDefinitionFloat(std::string label_, double min_value_, double max_value_,
                                                     double increment_, MenuGetter getter_, MenuSetter setter_,
                                                     MenuFormatter formatter_, EnabledTest check_enabled_)
    : MenuEntryDefinition(std::move(check_enabled_)),
      label(std::move(label_)),
      min_value(min_value_),
      max_value(max_value_),
      increment(increment_),
      getter(std::move(getter_)),
      setter(std::move(setter_)),
      formatter(std::move(formatter_)),
      label_scribble(__menu_make_label_element(label, style->font_name, 0, 0)) {}

MenuResult _MenuEntryDefinitionFloat::_step_virtual(MenuEntry& entry, MenuController& controller, double, double,
                                                    bool is_active, double, double, double) {
    // A mouse-only controller or an inactive row never changes the value, and no prompts are
    // requested for it.
    if (!controller.is_keyboard_enabled() || !is_active) return MENU_RESULT_NONE;
    menu_show_prompt(entry, MENU_INPUT_LEFT, "");
    menu_show_prompt(entry, MENU_INPUT_RIGHT, 3);
    // Prompts are requested even for a disabled entry; only the change of value is refused.
    if (!is_enabled()) return MENU_RESULT_NONE;
    // Each bound holds only in its own direction: a value already beyond the upper bound may still step down.
    if (controller.check_pressed(MENU_INPUT_RIGHT) || controller.check_repeated(MENU_INPUT_RIGHT))
        return setter(engine::RValue(std::min(getter().to_real() + increment, max_value)));
    // Right is tested first, so when both actions fire in one step, right wins. E.g. value 0.1,
    // increment 0.25, min 0: max(-0.15, 0) gives 0.
    if (controller.check_pressed(MENU_INPUT_LEFT) || controller.check_repeated(MENU_INPUT_LEFT))
        return setter(engine::RValue(std::max(getter().to_real() - increment, min_value)));
    return MENU_RESULT_NONE;
}

void _MenuEntryDefinitionFloat::_render_virtual(MenuEntry&, MenuController&, double, double, bool, double x1,
                                                double y1, double x2) {
    const int label_colour = is_enabled() ? style->label_color : style->disabled_color;
    const int value_colour = is_enabled() ? style->value_color : style->disabled_color;
    // The colour is set at every draw because it follows the enabled state, which can change
    // between frames.
    label_scribble->starting_format(style->font_name, label_colour).align(0, 0);
    label_scribble->draw(x1, y1);
    __menu_value_element(formatter(getter()), style->font_name, value_colour, 2)->draw(x2, y1);
}

double _MenuEntryDefinitionFloat::_get_height_virtual(MenuEntry&, double) {
    // The font is applied before measuring because the element is only formatted at draw or
    // measure time.
    label_scribble->starting_format(style->font_name, 0);
    return label_scribble->get_height() - 2;
}

}  // namespace qm
