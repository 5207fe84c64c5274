// What the function and sub-menu entries share: one line of text centred on the row, drawn in the colour of
// the entry's state, as tall as its text less 2 pixels. The two types differ only in what a click does.
#pragma once

#include <memory>
#include <string>

#include "engine/text/text_element.h"
#include "menu/menu_entry_definition.h"

namespace qm {

class _MenuEntryDefinitionLabelLine : public MenuEntryDefinition {
public:
    std::string label;
    // Made once, in the style's font; never wrapped, so a long label overflows both sides alike.
    std::shared_ptr<engine::TextElement> label_scribble;
    double label_scribble_height = 0;

protected:
    // `shown` is the text drawn for `label`.
    _MenuEntryDefinitionLabelLine(std::string label, const std::string& shown, EnabledTest check_enabled);

    bool _is_interactable_type_virtual() override { return true; }
    void _render_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                         bool is_active, double x1, double y1, double x2) override;
    double _get_height_virtual(MenuEntry&, double) override { return label_scribble_height - 2; }
};

}  // namespace qm
