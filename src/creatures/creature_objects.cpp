/*
 * Registers the entity, creature, food and monster classes under their object indices. It also
 * gives food its sprite and installs EID as the entity label function.
 */
#include "creatures/creature_objects.h"

#include "creatures/entity_label.h"
#include "creatures/obj_creature.h"
#include "creatures/obj_entity.h"
#include "creatures/obj_food.h"
#include "creatures/obj_monster.h"
#include "engine/asset_get_index.h"
#include "engine/object_table.h"
#include "trial/trial_entities.h"

namespace qm {

void register_creature_objects() {
    engine::object_register<obj_entity>(engine::obj::obj_entity);
    engine::object_register<obj_creature>(engine::obj::obj_creature);
    engine::object_register<obj_food>(engine::obj::obj_food);
    engine::object_register<obj_monster>(engine::obj::obj_monster);
    const int food_sprite = engine::asset_get_index("spr_food");
    // The sprite is set only when the lookup finds spr_food; a negative index leaves the food
    // object's sprite as it is.
    if (food_sprite >= 0) engine::object_set_sprite(engine::obj::obj_food, food_sprite);
    // The label passes the entity's id and the colour flag through unchanged.
    set_entity_label_function(
        [](const engine::Instance& entity, bool colour) { return EID(entity.id(), colour); });
}

}  // namespace qm
