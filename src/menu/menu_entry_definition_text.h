// One or more pieces of text wrapped to the row's width, as plain text, a heading (centred, in the heading
// colour) or a sub-heading (in the sub-heading colour). Several texts are stacked, one below the other.
// Nothing reacts to input.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/text/text_element.h"
#include "menu/menu_entry_definition.h"

namespace qm {

class _MenuEntryDefinitionText : public MenuEntryDefinition {
public:
    _MenuEntryDefinitionText(std::vector<std::string> labels, bool is_heading, bool is_sub_heading,
                             EnabledTest check_enabled = {});
    _MenuEntryDefinitionText(std::string label, bool is_heading, bool is_sub_heading, EnabledTest check_enabled = {});

    // The entry's own copy of the texts, in drawing order.
    std::vector<std::string> labels;
    bool is_heading;
    bool is_sub_heading;
    // Built when the entry is first measured or drawn, and again whenever the width or the number of labels
    // changes; empty before.
    std::vector<std::shared_ptr<engine::TextElement>> label_scribbles;
    double max_label_scribble_height = 0;
    // The stacked height of all elements: the entry's height.
    double total_label_scribble_height = 0;
    double previous_width = 0;

protected:
    void _render_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                         bool is_active, double x1, double y1, double x2) override;
    double _get_height_virtual(MenuEntry& entry, double width) override;

private:
    bool needs_build(double width) const;
    // Makes and measures the elements wrapped at `width`.
    void build(double width);
};

}  // namespace qm
