// The controller every menu host passes and the styling every entry definition takes, made once at start-up.
// Both are shared records: a definition keeps the styling it took, so replacing the global later reaches only
// definitions built afterwards, while changing a field of the held record reaches all of them.
#pragma once

#include <memory>

#include "menu/menu_controller.h"
#include "menu/menu_styling.h"

namespace qm {

extern std::shared_ptr<MenuController> CommonMenuController;
extern std::shared_ptr<MenuStyling> CommonMenuStyle;

// Sets both globals: a controller with the mouse on and the keyboard off (the arrow keys, space and escape
// answer check_pressed all the same), and a styling in dark grey with the menu font. A second call is reported
// with the call stack and replaces both again.
void initialize_common_menu_configurations();

}  // namespace qm
