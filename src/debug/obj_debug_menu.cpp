/*
 * Builds the debug-settings panel's menu and runs the panel through DebugPanel. on_create builds
 * the menu once, on_step gives the panel its position constants, and on_draw_gui_end draws it.
 * Each checkbox is bound, through Debugs, to one bool member of DebugSettings by a member pointer.
 */
#include "debug/obj_debug_menu.h"

#include <vector>

#include "engine/object_table.h"
#include "menu/menu_shorthands.h"
#include "startup/debug_settings.h"

namespace qm {

namespace {


}  // namespace

MenuDefinitionRef make_debug_settings_menu() {
    // One save for every checkbox: a click writes the whole record and leaves the menu as it is.
    const MenuCallback save = [] {
        save_active_debug_settings();
        return MENU_RESULT_NONE;
    };
    // Each row becomes one checkbox in table order, so a new flag needs only a new row here.
    const struct {
        const char* label;
        bool DebugSettings::*flag;
    } flags[] = {
        {"Pathfinding", &DebugSettings::show_pathfinding},
        {"Sight ranges", &DebugSettings::show_sight_ranges},
        {"Exploration ranges", &DebugSettings::show_exploration_ranges},
        {"Attack ranges", &DebugSettings::show_attack_ranges},
        {"Player actions", &DebugSettings::show_player_actions},
        {"Human actions", &DebugSettings::show_human_actions},
        {"IDs", &DebugSettings::show_ids},
        {"Energies", &DebugSettings::show_energies},
        {"Trait data", &DebugSettings::show_trait_data},
        {"Log", &DebugSettings::show_log},
    };
    std::vector<MenuEntryDefinitionRef> body;
    body.push_back(ME_sub_heading("Debug settings"));
    for (const auto& f : flags) body.push_back(ME_field_bool(f.label, Debugs, f.flag, save));
    body.push_back(ME_spacer(0.5));
    body.push_back(ME_text("Press Ctrl+D to hide debug tools", false, false));
    // The header and footer lists are empty, so every entry sits in the body.
    return std::make_shared<MenuDefinition>(std::vector<MenuEntryDefinitionRef>{}, std::move(body),
                                            std::vector<MenuEntryDefinitionRef>{});
}

void obj_debug_menu::on_create() {
    DebugPanel::on_create();
    build_menu(make_debug_settings_menu());
}

void obj_debug_menu::on_step() {
    DebugPanel::on_step();
    step_panel(kDebugSettingsPanelLeft, kDebugSettingsPanelTop, kDebugSettingsPanelRight);
}

void obj_debug_menu::on_draw_gui_end() {
    DebugPanel::on_draw_gui_end();
    draw_panel();
}

void register_obj_debug_menu() { engine::object_register<obj_debug_menu>(engine::obj::obj_debug_menu); }

}  // namespace qm
