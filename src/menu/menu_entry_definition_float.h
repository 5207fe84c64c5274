// A menu line showing a number that the keyboard steps up and down by a fixed increment: the right action
// adds it up to the upper bound, the left action subtracts it down to the lower bound. The mouse plays no
// part. The value lives outside, behind the getter and the setter, whose result is the entry's result.
#pragma once

#include <memory>
#include <string>

#include "engine/text/text_element.h"
#include "menu/menu_entry_callables.h"
#include "menu/menu_entry_definition.h"

namespace qm {

class _MenuEntryDefinitionFloat : public MenuEntryDefinition {
public:
    _MenuEntryDefinitionFloat(std::string label, double min_value, double max_value, double increment,
                              MenuGetter getter, MenuSetter setter, MenuFormatter formatter,
                              EnabledTest check_enabled = {});

    std::string label;
    double min_value;
    double max_value;
    double increment;
    MenuGetter getter;
    MenuSetter setter;
    MenuFormatter formatter;
    // Font and colour are given at each measure and draw.
    std::shared_ptr<engine::TextElement> label_scribble;

protected:
    bool _is_interactable_type_virtual() override { return true; }
    MenuResult _step_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                             bool is_active, double x1, double y1, double x2) override;
    void _render_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                         bool is_active, double x1, double y1, double x2) override;
    double _get_height_virtual(MenuEntry& entry, double width) override;
};

}  // namespace qm
