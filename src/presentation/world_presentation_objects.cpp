/*
 * Binds the world's presentation object ids to their classes, then creates the long-lived
 * instances. register_world_presentation_objects registers the effect and death-animation classes
 * through their own functions, registers the camera, manager, renderer, cursor and marker classes
 * by type, and hooks the volume button's cursor request to cursor_set. create_world_presentation
 * then makes four instances by object id. Only the camera's handle is kept, in the global Camera.
 */
#include "presentation/world_presentation_objects.h"

#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "presentation/fx_attack_hit_effect.h"
#include "presentation/fx_heart_transfer.h"
#include "presentation/obj_camera.h"
#include "presentation/obj_creature_death_animation.h"
#include "presentation/obj_cursor.h"
#include "presentation/obj_entity_manager.h"
#include "presentation/obj_entity_shadow_renderer.h"
#include "presentation/obj_obstacles_renderer.h"
#include "presentation/obj_player_marker.h"
#include "startup/main_hud.h"

namespace qm {

namespace {
constexpr int kCrosshairSprite = 5;
}  // namespace

void register_world_presentation_objects() {
    namespace o = engine::obj;
    register_creature_death_animation_object();
    register_attack_hit_effect_object();
    register_heart_transfer_object();
    engine::object_register<obj_camera>(o::obj_camera);
    engine::object_register<obj_entity_manager>(o::obj_entity_manager);
    engine::object_register<obj_entity_shadow_renderer>(o::obj_entity_shadow_renderer);
    engine::object_register<obj_obstacles_renderer>(o::obj_obstacles_renderer);
    // The layer class is registered here, but this file creates no instance of it.
    engine::object_register<obj_obstacles_renderer_layer>(o::obj_obstacles_renderer_layer);
    engine::object_register<obj_cursor>(o::obj_cursor);
    engine::object_register<obj_player_highlight>(o::obj_player_highlight);
    engine::object_register<obj_player_crosshair>(o::obj_player_crosshair);
    // The sprite is set on the crosshair's object id, not on an instance.
    engine::object_set_sprite(o::obj_player_crosshair, kCrosshairSprite);
    // The volume button asks for its cursor through the frame's cursor object.
    volume_button_cursor_set = [](int cursor) { cursor_set(cursor); };
}

void create_world_presentation() {
    namespace o = engine::obj;
    Camera = engine::instance_create_depth_as<obj_camera>(0, 0, 0, o::obj_camera);
    engine::instance_create_depth(0, 0, 0, o::obj_entity_manager);
    engine::instance_create_depth(0, 0, 0, o::obj_entity_shadow_renderer);
    engine::instance_create_depth(0, 0, 0, o::obj_obstacles_renderer);
}

}  // namespace qm
