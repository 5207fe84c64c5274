// The developer menu's sub-menus that start a session over the configured levels: the server one asks for a user
// id and submits to the research server, the local one plays for "LOCAL_USER" and offers a CSV file at the end.
// Each explains itself and offers Continue (start the session and close the developer popup) and Back.
#pragma once

#include "menu/menu_definition.h"

namespace qm {

MenuDefinitionRef _make_server_session_start_menu();
MenuDefinitionRef _make_local_session_start_menu();

// The developer menu's level choice: one entry per configured level (as the list is now), each starting a server
// session of that one level for "test_user" and closing the developer popup.
MenuDefinitionRef _make_dev_select_level_menu();

}  // namespace qm
