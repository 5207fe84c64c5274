// One entry definition's presence in an open menu. Every call goes to the definition with this entry as its
// first argument, so one shared definition serves any number of live entries; custom_state holds what belongs
// to this live entry alone.
#pragma once

#include <memory>

#include "engine/rvalue.h"
#include "menu/menu_entry_definition.h"

namespace qm {

class MenuEntry {
public:
    // Runs the definition's initialize once, with the three fields already set.
    MenuEntry(MenuEntryDefinitionRef menu_entry_definition, Menu* parent_menu);
    MenuEntry(const MenuEntry&) = delete;
    MenuEntry& operator=(const MenuEntry&) = delete;

    MenuEntryDefinitionRef menu_entry_definition;
    // The menu whose section holds the entry; not owned.
    Menu* parent_menu;
    // A record of its own for each entry.
    engine::RValue custom_state;

    MenuResult step(MenuController& controller, double mouse_x, double mouse_y, bool is_active, double x1,
                    double y1, double x2);
    void render(MenuController& controller, double mouse_x, double mouse_y, bool is_active, double x1, double y1,
                double x2);
    double get_height(double width);
    // Runs the definition's cleanup; a second free does nothing.
    void free();

private:
    bool freed_ = false;
};

}  // namespace qm
