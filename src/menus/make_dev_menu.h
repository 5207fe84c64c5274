// The developer menu: the root menu of a developer run, from which sessions (server or local), level batches,
// auto-runs and single levels are started. Entries that need the research server are disabled without one, and
// a note then says so.
#pragma once

#include "menu/menu_definition.h"

namespace qm {

// A new definition each call; its three sub-menus are built now, so the level list is the one configured now.
MenuDefinitionRef make_dev_menu(bool is_remote_defined);

}  // namespace qm
