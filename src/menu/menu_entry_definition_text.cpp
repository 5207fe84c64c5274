#include "menu/menu_entry_definition_text.h"

#include <algorithm>
#include <utility>

#include "engine/compare.h"

namespace qm {

_MenuEntryDefinitionText::_MenuEntryDefinitionText(std::vector<std::string> labels_, bool is_heading_,
                                                   bool is_sub_heading_, EnabledTest check_enabled_)
    : MenuEntryDefinition(std::move(check_enabled_)),
      labels(std::move(labels_)),
      is_heading(is_heading_),
      is_sub_heading(is_sub_heading_) {}

_MenuEntryDefinitionText::_MenuEntryDefinitionText(std::string label, bool is_heading_, bool is_sub_heading_,
                                                   EnabledTest check_enabled_)
    : _MenuEntryDefinitionText(std::vector<std::string>{std::move(label)}, is_heading_, is_sub_heading_,
                               std::move(check_enabled_)) {}

bool _MenuEntryDefinitionText::needs_build(double width) const {
    return label_scribbles.size() != labels.size() || !engine::eq(width, previous_width);
}

void _MenuEntryDefinitionText::build(double width) {
    label_scribbles.resize(labels.size());
    max_label_scribble_height = 0;
    total_label_scribble_height = 0;
    const int colour = is_heading       ? style->heading_text_color
                       : is_sub_heading ? style->sub_heading_text_color
                                        : style->label_color;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string text = is_heading ? "[pin_center]" + labels[i] + "[/]" : labels[i];
        auto element = std::make_shared<engine::TextElement>(text);
        element->wrap(width).starting_format(style->font_name, colour).align(0, 0);
        const double h = element->get_height();
        max_label_scribble_height = std::max(max_label_scribble_height, h);
        total_label_scribble_height += h;
        label_scribbles[i] = std::move(element);
    }
    previous_width = width;
}

void _MenuEntryDefinitionText::_render_virtual(MenuEntry&, MenuController&, double, double, bool, double x1,
                                               double y1, double x2) {
    const double width = x2 - x1;
    if (needs_build(width)) build(width);
    // Each text starts on the line below the one before, so several texts never overprint.
    double y = y1;
    for (const auto& element : label_scribbles) {
        element->draw(x1, y);
        y += element->get_height();
    }
}

double _MenuEntryDefinitionText::_get_height_virtual(MenuEntry&, double width) {
    // Measured at the width the texts will be drawn in, so that the entry has its height from the first layout
    // on, even in a section that holds nothing else and would otherwise never be drawn.
    const double drawn_width = width - _padding_left - _padding_right;
    if (needs_build(drawn_width)) build(drawn_width);
    return total_label_scribble_height;
}

}  // namespace qm
