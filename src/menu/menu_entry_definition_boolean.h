// A menu line with a label on the left and a yes-or-no value on the right, shown through a formatter; a click
// (or the confirm key under a keyboard controller) toggles it. The value lives outside: it is read through the
// getter and written through the setter, whose result is the entry's result.
#pragma once

#include <memory>
#include <string>

#include "engine/rvalue.h"
#include "engine/text/text_element.h"
#include "menu/menu_entry_callables.h"
#include "menu/menu_entry_definition.h"

namespace qm {

class _MenuEntryDefinitionBoolean : public MenuEntryDefinition {
public:
    _MenuEntryDefinitionBoolean(std::string label, MenuGetter getter, MenuSetter setter, MenuFormatter formatter,
                                EnabledTest check_enabled = {});

    std::string label;
    MenuGetter getter;
    MenuSetter setter;
    MenuFormatter formatter;
    std::shared_ptr<engine::TextElement> label_scribble;
    double label_scribble_height = 0;
    // The value the last render read and its text; only render refreshes them, and only a changed value
    // rebuilds the text.
    std::shared_ptr<engine::TextElement> value_scribble;
    engine::RValue value;

protected:
    bool _is_interactable_type_virtual() override { return true; }
    MenuResult _step_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                             bool is_active, double x1, double y1, double x2) override;
    void _render_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                         bool is_active, double x1, double y1, double x2) override;
    double _get_height_virtual(MenuEntry& entry, double width) override;
};

}  // namespace qm
