/*
 * Binds each of the three human object indices to its own class in the engine's object table, one
 * register call per class.
 */
#include "engine/object_table.h"
#include "humans/obj_human.h"
#include "humans/obj_human_ai.h"
#include "humans/obj_human_player.h"

namespace qm {

void register_human_objects() {
    engine::object_register<obj_human>(engine::obj::obj_human);
    engine::object_register<obj_human_player>(engine::obj::obj_human_player);
    engine::object_register<obj_human_ai>(engine::obj::obj_human_ai);
}

}  // namespace qm
