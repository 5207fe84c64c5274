/*
 * Assembles the developer menu: two session sub-menus, the level-list sub-menu and three function
 * entries, separated by spacers. The two entries that need the server share one enabled test over
 * a captured flag. The three actions come from the developer-menu items through a wrapper that
 * turns an early stop into NONE. A note is appended only when no server is set.
 */
#include "menus/make_dev_menu.h"

#include <memory>
#include <vector>

#include "menu/menu_shorthands.h"
#include "menus/dev_menu_items.h"
#include "menus/session_start_menus.h"

namespace qm {

namespace {

// The function entries' actions answer nothing when they stop early, which leaves the menu as it is.
MenuCallback action(std::optional<MenuResult> (*run)()) {
    // Example: a cancelled file dialog gives nullopt, which becomes MENU_RESULT_NONE (0), so the
    // menu stays as it is.
    return [run] { return run().value_or(MENU_RESULT_NONE); };
}

}  // namespace

MenuDefinitionRef make_dev_menu(bool is_remote_defined) {
    // One check shared by the two entries that need the server.
    const auto remote = std::make_shared<bool>(is_remote_defined);
    // The flag is fixed at the value passed in, so both server entries are enabled or disabled
    // together for the definition's whole life.
    const EnabledTest needs_remote = [remote] { return *remote; };

    std::vector<MenuEntryDefinitionRef> header{ME_heading("DEVELOPER MENU")};
    std::vector<MenuEntryDefinitionRef> body{
        ME_spacer(1),
        ME_sub_menu("Start session (server)", _make_server_session_start_menu(), needs_remote),
        ME_spacer(1),
        ME_sub_menu("Start session (local)", _make_local_session_start_menu()),
        ME_spacer(1),
        ME_function("Generate levels", action(dev_menu_generate_levels)),
        ME_spacer(1),
        ME_function("Auto-run", action(dev_menu_auto_run)),
        ME_spacer(1),
        ME_sub_menu("Play one level from the list", _make_dev_select_level_menu(), needs_remote),
        ME_spacer(1),
        ME_function("Play one level from a file repeatedly", action(dev_menu_play_level_repeatedly)),
        ME_spacer(1),
    };
    if (!is_remote_defined) {
        body.push_back(ME_spacer(3));
        body.push_back(ME_text("[pin_center][slant](not connected to a server)", false, false));
    }
    // The footer is empty.
    return std::make_shared<MenuDefinition>(std::move(header), std::move(body), std::vector<MenuEntryDefinitionRef>{});
}

}  // namespace qm
