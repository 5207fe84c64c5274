/*
 * Runs the callback when the shared click test reports a click or confirm on this row, and returns
 * the callback's result.
 */
#include "menu/menu_entry_definition_function.h"

#include <utility>

namespace qm {

// The label is passed as both the stored label and the shown text, so the line shows it unchanged.
_MenuEntryDefinitionFunction::_MenuEntryDefinitionFunction(std::string label_, MenuCallback callback_,
                                                           EnabledTest check_enabled_)
    : _MenuEntryDefinitionLabelLine(label_, label_, std::move(check_enabled_)), callback(std::move(callback_)) {}

MenuResult _MenuEntryDefinitionFunction::_step_virtual(MenuEntry& entry, MenuController& controller, double mouse_x,
                                                       double mouse_y, bool is_active, double x1, double y1,
                                                       double x2) {
    if (!__menu_click_entry_fires(*this, entry, controller, mouse_x, mouse_y, is_active, x1, y1, x2,
                                  _get_height_virtual(entry, x2 - x1), 0))
        return MENU_RESULT_NONE;
    // With no callback set, a click does nothing and yields MENU_RESULT_NONE.
    return callback ? callback() : MENU_RESULT_NONE;
}

}  // namespace qm
