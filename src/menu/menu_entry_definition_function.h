// A line of centred text that runs its callback when clicked (or confirmed on a keyboard-enabled controller)
// and hands the callback's result to the menu.
#pragma once

#include <memory>
#include <string>

#include "engine/text/text_element.h"
#include "menu/menu_entry_common.h"
#include "menu/menu_entry_definition.h"

namespace qm {

class _MenuEntryDefinitionFunction : public MenuEntryDefinition {
public:
    _MenuEntryDefinitionFunction(std::string label, MenuCallback callback, EnabledTest check_enabled = {});

    std::string label;
    MenuCallback callback;
    // Made once, in the style's font; never wrapped, so a long label overflows both sides alike.
    std::shared_ptr<engine::TextElement> label_scribble;
    double label_scribble_height = 0;

protected:
    bool _is_interactable_type_virtual() override { return true; }
    MenuResult _step_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                             bool is_active, double x1, double y1, double x2) override;
    void _render_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                         bool is_active, double x1, double y1, double x2) override;
    double _get_height_virtual(MenuEntry& entry, double width) override;
};

}  // namespace qm
