// The table of objects: every object of the game at its fixed index, with its name, parent and default flags.
// The indices decide the order in which instances run within a phase. Subsystems register the C++ class of
// their objects (a factory) at start-up; an object whose class is not registered cannot be instantiated.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.h"

namespace engine {

using ObjectFactory = std::function<std::shared_ptr<Instance>()>;

struct ObjectInfo {
    ObjectIndex index = no_object;
    std::string name;
    ObjectIndex parent = no_object;
    bool persistent = false;
    bool visible = true;
    int sprite_index = -1;
    ObjectFactory factory;
};

// Fixed indices of the objects, named as the objects are; the names of the library objects ("__obj_ko_http",
// "__obj_dbw_window", ...) drop their leading underscores here, which C++ reserves.
namespace obj {
inline constexpr ObjectIndex obj_human = 0;
inline constexpr ObjectIndex obj_entity = 1;
inline constexpr ObjectIndex obj_human_player = 2;
inline constexpr ObjectIndex obj_entity_shadow_renderer = 3;
inline constexpr ObjectIndex obj_gizmos = 4;
inline constexpr ObjectIndex obj_init = 5;
inline constexpr ObjectIndex obj_logger = 6;
inline constexpr ObjectIndex obj_ko_promise_event_loop = 7;
inline constexpr ObjectIndex obj_debug_visualizer = 8;
inline constexpr ObjectIndex obj_obstacles_renderer = 9;
inline constexpr ObjectIndex obj_main_hud = 10;
inline constexpr ObjectIndex obj_debug_menu = 11;
inline constexpr ObjectIndex obj_player_crosshair = 12;
inline constexpr ObjectIndex obj_trial_score_hud = 13;
inline constexpr ObjectIndex obj_camera = 14;
inline constexpr ObjectIndex obj_creature = 15;
inline constexpr ObjectIndex obj_condition_waiter = 16;
inline constexpr ObjectIndex obj_creature_death_animation = 17;
inline constexpr ObjectIndex obj_room_goer = 18;
inline constexpr ObjectIndex obj_debug = 19;
inline constexpr ObjectIndex obj_food = 20;
inline constexpr ObjectIndex obj_foliage = 21;
inline constexpr ObjectIndex obj_trial = 22;
inline constexpr ObjectIndex obj_human_ai = 23;
inline constexpr ObjectIndex obj_loading_status = 24;
inline constexpr ObjectIndex obj_trial_energy_hud = 25;
inline constexpr ObjectIndex obj_terminal = 26;
inline constexpr ObjectIndex obj_api = 27;
inline constexpr ObjectIndex obj_dbw_window_manager = 28;
inline constexpr ObjectIndex obj_rock = 29;
inline constexpr ObjectIndex obj_debug_fps_meter = 30;
inline constexpr ObjectIndex obj_popup_menu = 31;
inline constexpr ObjectIndex obj_player_highlight = 32;
inline constexpr ObjectIndex obj_trial_hud = 33;
inline constexpr ObjectIndex obj_dbw_window = 34;
inline constexpr ObjectIndex obj_trial_time_hud = 35;
inline constexpr ObjectIndex obj_tick_waiter = 36;
inline constexpr ObjectIndex obj_personality_traits_menu = 37;
inline constexpr ObjectIndex obj_debug_time_control_menu = 38;
inline constexpr ObjectIndex obj_watermark = 39;
inline constexpr ObjectIndex obj_dbw_dud = 40;
inline constexpr ObjectIndex obj_auto_runner = 41;
inline constexpr ObjectIndex obj_dbw_gizmos_drawer = 42;
inline constexpr ObjectIndex obj_step_waiter = 43;
inline constexpr ObjectIndex obj_ko_http = 44;
inline constexpr ObjectIndex obj_fx_speech_bubble = 45;
inline constexpr ObjectIndex obj_fx_attack_hit_effect = 46;
inline constexpr ObjectIndex obj_cursor = 47;
inline constexpr ObjectIndex obj_fx_heart_transfer = 48;
inline constexpr ObjectIndex obj_obstacles_renderer_layer = 49;
inline constexpr ObjectIndex obj_monster = 50;
inline constexpr ObjectIndex obj_entity_manager = 51;
}  // namespace obj

// Number of objects in the table (indices 0 .. object_count() - 1).
int object_count();
bool object_exists(ObjectIndex object);
// The object's entry; an index that names no object raises an error.
const ObjectInfo& object_info(ObjectIndex object);
std::string object_get_name(ObjectIndex object);
// The parent's index, no_object for a root.
ObjectIndex object_get_parent(ObjectIndex object);
bool object_get_persistent(ObjectIndex object);
bool object_get_visible(ObjectIndex object);
// True when `ancestor` is the parent of `child`, its parent's parent and so on; never for the object itself.
bool object_is_ancestor(ObjectIndex child, ObjectIndex ancestor);
// The object itself or one of its ancestors is `object`.
bool object_is_or_descends(ObjectIndex child, ObjectIndex object);
// The index of the object of that name, no_object when none.
ObjectIndex object_find(std::string_view name);

// Registers the class of an object; returns the factory it replaces (tests put it back).
ObjectFactory object_set_factory(ObjectIndex object, ObjectFactory factory);
template <class T>
ObjectFactory object_register(ObjectIndex object) {
    return object_set_factory(object, [] { return std::make_shared<T>(); });
}
// Changes an object's default flags (tests and objects whose defaults depend on the build).
void object_set_persistent(ObjectIndex object, bool persistent);
void object_set_visible(ObjectIndex object, bool visible);
// The sprite new instances of the object start with.
void object_set_sprite(ObjectIndex object, int sprite);

}  // namespace engine
