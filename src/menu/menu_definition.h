// The description of a menu: the entry definitions of its header, body and footer. It may be instantiated any
// number of times, also several at once; each menu reads the three arrays once, when it is made.
#pragma once

#include <memory>
#include <vector>

#include "async/event.h"
#include "menu/menu_entry_definition.h"

namespace qm {

class Menu;

class MenuDefinition {
public:
    MenuDefinition(std::vector<MenuEntryDefinitionRef> header_entries, std::vector<MenuEntryDefinitionRef> body_entries,
                   std::vector<MenuEntryDefinitionRef> footer_entries);

    std::vector<MenuEntryDefinitionRef> header_entries;
    std::vector<MenuEntryDefinitionRef> body_entries;
    std::vector<MenuEntryDefinitionRef> footer_entries;
    // Invoked each time a menu made from this definition is freed.
    Event free_event;

    std::unique_ptr<Menu> create_instance();
};

using MenuDefinitionRef = std::shared_ptr<MenuDefinition>;

}  // namespace qm
