/*
 * Creates a popup instance and hands it a menu definition.
 */
#include "menus/create_popup_menu.h"

#include "engine/instance_registry.h"
#include "engine/object_table.h"

namespace qm {

std::shared_ptr<obj_popup_menu> create_popup_menu(MenuDefinitionRef menu_definition, double width,
                                                  std::optional<double> height) {
    auto popup = engine::instance_create_depth_as<obj_popup_menu>(0, 0, 0, engine::obj::obj_popup_menu);
    // The popup is initialised at once, before it takes its first step.
    popup->initialize(std::move(menu_definition), width, height);
    return popup;
}

}  // namespace qm
