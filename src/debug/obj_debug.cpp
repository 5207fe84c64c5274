#include "debug/obj_debug.h"

#include "engine/input/input.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "util/logger.h"

namespace qm {

namespace {

constexpr int kKeyCtrl = engine::vk_control;
constexpr int kKeyD = 'D';

}  // namespace

void obj_debug::on_create() {
    engine::Instance::on_create();
    // From here on, also while the tools below are made, warnings and errors reach the developer at once.
    scream_log_errors = true;
    gizmos = engine::instance_create_depth(0, 0, 0, engine::obj::obj_gizmos);
    dud = engine::instance_create_depth(0, 0, 0, engine::obj::obj_dbw_dud);
    visualizer = engine::instance_create_depth(0, 0, 0, engine::obj::obj_debug_visualizer);
    debug_menu = engine::instance_create_depth(0, 0, 0, engine::obj::obj_debug_menu);
    time_control_menu = engine::instance_create_depth(0, 0, 0, engine::obj::obj_debug_time_control_menu);
    fps_meter = engine::instance_create_depth(0, 0, 0, engine::obj::obj_debug_fps_meter);
    debugToolsVisible = true;
}

void obj_debug::on_step() {
    engine::Instance::on_step();
    // Ctrl tested first: D already held when Ctrl goes down does not toggle.
    if (!engine::keyboard_check(kKeyCtrl) || !engine::keyboard_check_pressed(kKeyD)) return;
    debugToolsVisible = !debugToolsVisible;
    for (engine::InstanceId tool : {gizmos, dud, visualizer, debug_menu, time_control_menu, fps_meter})
        if (const auto instance = engine::instance_get(tool)) instance->visible = debugToolsVisible;
}

void register_obj_debug() { engine::object_register<obj_debug>(engine::obj::obj_debug); }

}  // namespace qm
