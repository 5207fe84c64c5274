/*
 * Turns the spacer's height in lines into pixels once, at construction.
 */
#include "menu/menu_entry_definition_spacer.h"

#include <utility>

#include "engine/text/text_element.h"

namespace qm {

_MenuEntryDefinitionSpacer::_MenuEntryDefinitionSpacer(double height_, EnabledTest check_enabled_)
    : MenuEntryDefinition(std::move(check_enabled_)), height(height_) {
    engine::TextElement m("M");
    m.starting_format(style->font_name, 0);
    // E.g. a 24-pixel M and 1.5 lines give (24 - 2) * 1.5 = 33 pixels.
    total_height = (m.get_height() - 2) * height;
}

}  // namespace qm
