/*
 * Binds the popup object and the traits-menu object to their classes, so instances of them can be
 * created.
 */
#include "menus/game_menu_objects.h"

#include "engine/object_table.h"
#include "menus/obj_personality_traits_menu.h"
#include "menus/obj_popup_menu.h"

namespace qm {

void register_game_menu_objects() {
    engine::object_register<obj_popup_menu>(engine::obj::obj_popup_menu);
    engine::object_register<obj_personality_traits_menu>(engine::obj::obj_personality_traits_menu);
}

}  // namespace qm
