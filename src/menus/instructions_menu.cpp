/*
 * Builds the instructions menu: a title between spacers in the header, one localized description
 * per slider trait in the body, and a spacer footer.
 */
#include "menus/instructions_menu.h"

#include <vector>

#include "menu/menu_shorthands.h"
#include "menus/trait_menu_table.h"
#include "startup/localization.h"

namespace qm {

MenuDefinitionRef make_instructions_menu() {
    std::vector<MenuEntryDefinitionRef> header{ME_spacer(1), ME_heading(localize("Instructions_Title")), ME_spacer(1)};
    std::vector<MenuEntryDefinitionRef> body;
    // Exactly the traits the traits menu offers as sliders are described.
    for (const TraitMenuRow& row : trait_menu_rows()) {
        if (!trait_menu_is_slider(row)) continue;
        // Each description is followed by a one-line spacer, so the body ends with a spacer.
        body.push_back(ME_text(localize(row.description_key), false, false));
        body.push_back(ME_spacer(1));
    }
    std::vector<MenuEntryDefinitionRef> footer{ME_spacer(2)};
    return std::make_shared<MenuDefinition>(std::move(header), std::move(body), std::move(footer));
}

}  // namespace qm
