/*
 * Registers the loading status, watermark and main HUD classes with the engine's object table
 * under their object ids.
 */
#include "startup/startup_objects.h"

#include "engine/object_table.h"
#include "startup/loading_status.h"
#include "startup/main_hud.h"
#include "startup/watermark.h"

namespace qm {

void register_startup_objects() {
    engine::object_register<obj_loading_status>(engine::obj::obj_loading_status);
    engine::object_register<obj_watermark>(engine::obj::obj_watermark);
    engine::object_register<obj_main_hud>(engine::obj::obj_main_hud);
}

}  // namespace qm
