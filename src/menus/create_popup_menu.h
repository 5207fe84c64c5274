// Showing a menu definition in a popup.
#pragma once

#include <memory>
#include <optional>

#include "menu/menu_definition.h"
#include "menus/obj_popup_menu.h"

namespace qm {

// Creates a popup at (0, 0), depth 0, and initialises it with the definition and the size (no height: the
// popup fits its height to the menu's content). The popup makes its own menu, so one definition can be shown by
// several popups at once. The caller may adjust the popup (alignment, persistence) before its first Step.
std::shared_ptr<obj_popup_menu> create_popup_menu(MenuDefinitionRef menu_definition, double width,
                                                  std::optional<double> height = std::nullopt);

}  // namespace qm
