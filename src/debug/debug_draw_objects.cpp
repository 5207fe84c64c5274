/*
 * Binds each of the four debug classes to its object index in the object table, so their instances
 * can be created by that index.
 */
#include "debug/debug_draw_objects.h"

#include "debug/gizmos.h"
#include "debug/obj_dbw_dud.h"
#include "debug/obj_dbw_gizmos_drawer.h"
#include "debug/obj_debug_fps_meter.h"
#include "engine/object_table.h"

namespace qm {

void register_debug_draw_objects() {
    engine::object_register<obj_gizmos>(engine::obj::obj_gizmos);
    engine::object_register<obj_dbw_gizmos_drawer>(engine::obj::obj_dbw_gizmos_drawer);
    engine::object_register<obj_dbw_dud>(engine::obj::obj_dbw_dud);
    engine::object_register<obj_debug_fps_meter>(engine::obj::obj_debug_fps_meter);
}

}  // namespace qm
