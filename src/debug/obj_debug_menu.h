// The debug-settings panel: one checkbox for each display flag of the debug settings, in the top-left corner of
// the GUI. A click flips the flag and saves the settings file at once, so the choice survives a restart.
#pragma once

#include "debug/debug_panel.h"
#include "menu/menu_definition.h"

namespace qm {

class obj_debug_menu : public DebugPanel {
public:
    void on_create() override;
    void on_step() override;
    void on_draw_gui_end() override;
};

// The panel's menu: a heading, the ten checkboxes over the debug settings, a gap and the Ctrl+D hint.
MenuDefinitionRef make_debug_settings_menu();

void register_obj_debug_menu();

}  // namespace qm
