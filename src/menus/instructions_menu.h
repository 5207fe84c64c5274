// The instructions menu: a title and the description of every trait the participant can pick, in trait order.
// It holds only a heading, texts and spacers: nothing in it closes its popup.
#pragma once

#include "menu/menu_definition.h"

namespace qm {

MenuDefinitionRef make_instructions_menu();

}  // namespace qm
