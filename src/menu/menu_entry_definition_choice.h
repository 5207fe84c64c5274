// A menu line for a setting that takes one value of a fixed list: the label at the left, the formatted value
// in a framed box at the right. A click (or the confirm key under a keyboard controller) opens a dropdown over
// the line's right end and the lines below, one function entry per choice with the current value preselected;
// picking an item closes it and hands the value to the setter. A left click outside it, a right click or the
// back key closes it unchanged. While open and active the entry holds the input (MENU_RESULT_CAPTURED).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/rvalue.h"
#include "engine/text/text_element.h"
#include "menu/menu.h"
#include "menu/menu_entry_callables.h"
#include "menu/menu_entry_definition.h"

namespace qm {

class _MenuEntryDefinitionChoice : public MenuEntryDefinition {
public:
    _MenuEntryDefinitionChoice(std::string label, MenuGetter getter, MenuSetter setter,
                               std::vector<engine::RValue> choices, MenuChoiceFormatter formatter,
                               EnabledTest check_enabled = {});

    std::string label;
    MenuGetter getter;
    // Its result is the picked item's result.
    MenuSetter setter;
    // The values offered, in the order of the dropdown's items; read afresh at every opening.
    std::vector<engine::RValue> choices;
    MenuChoiceFormatter formatter;
    std::shared_ptr<engine::TextElement> label_scribble;
    // The open dropdown (null while closed); it keeps its own menu definition alive.
    std::shared_ptr<Menu> dropdown_menu;
    // The dropdown's rectangle as last computed, in the step's coordinates.
    double dX1 = 0;
    double dY1 = 0;
    double dX2 = 0;
    double dY2 = 0;

    // Frees the open dropdown, if any (during its own step, when a pick runs, the menu finishes that step first).
    void close_dropdown();

protected:
    bool _is_interactable_type_virtual() override { return true; }
    MenuResult _step_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                             bool is_active, double x1, double y1, double x2) override;
    void _render_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                         bool is_active, double x1, double y1, double x2) override;
    double _get_height_virtual(MenuEntry& entry, double width) override;
    void _cleanup_virtual(MenuEntry& entry) override;

private:
    // The dropdown's rectangle from the line's right edge and top.
    void place_dropdown(double y1, double x2);
    MenuResult step_dropdown(MenuController& controller, double mouse_x, double mouse_y);
};

// A new dropdown menu for the choice definition: one function entry per choice, labelled with the formatted
// value pinned right, whose callback is the pick; the first item equal to the current value is active.
std::shared_ptr<Menu> _choice_menu_create_dropdown(_MenuEntryDefinitionChoice& definition);

}  // namespace qm
