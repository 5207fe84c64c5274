// Registration of the game menus' objects.
#pragma once

namespace qm {

// Registers the classes of the popup host and the traits-menu window.
void register_game_menu_objects();

}  // namespace qm
