#include "engine/object_table.h"

#include <fmt/format.h>

#include "engine/rvalue.h"

namespace engine {
namespace {

// Indices 5, 6, 26, 27, 44, 46 and 48 were free in the game's numbering and hold the objects that had none:
// obj_init, obj_logger, obj_terminal, obj_api, __obj_ko_http, obj_fx_attack_hit_effect, obj_fx_heart_transfer.
// obj_entity_manager keeps the highest index, so its Step runs after every other object's.
//
// Persistence: services that live for the whole run are persistent. Choices made where the game leaves it open:
// the waiters (16, 36, 43), the promise event loop (7), popups (31) and the traits-menu window (37) are
// persistent, so that a room change never drops a pending promise's resolver (start-up turns persistence off
// for its developer-menu popup); the trial (22), gizmo drawers (42, one per room layer) and obstacle bands (49)
// belong to their room. Rocks and foliage (21, 29) are invisible: the renderers draw them.
struct Row {
    const char* name;
    ObjectIndex parent;
    bool persistent;
    bool visible;
};

constexpr ObjectIndex none = no_object;

const Row kObjects[] = {
    /* 0 */ {"obj_human", obj::obj_creature, false, true},
    /* 1 */ {"obj_entity", none, false, true},
    /* 2 */ {"obj_human_player", obj::obj_human, false, true},
    /* 3 */ {"obj_entity_shadow_renderer", none, true, true},
    /* 4 */ {"obj_gizmos", none, true, true},
    /* 5 */ {"obj_init", none, true, true},
    /* 6 */ {"obj_logger", none, true, true},
    /* 7 */ {"__obj_ko_promise_event_loop", none, true, true},
    /* 8 */ {"obj_debug_visualizer", none, true, true},
    /* 9 */ {"obj_obstacles_renderer", none, true, true},
    /* 10 */ {"obj_main_hud", none, true, true},
    /* 11 */ {"obj_debug_menu", none, true, true},
    /* 12 */ {"obj_player_crosshair", none, false, true},
    /* 13 */ {"obj_trial_score_hud", none, false, true},
    /* 14 */ {"obj_camera", none, true, true},
    /* 15 */ {"obj_creature", obj::obj_entity, false, true},
    /* 16 */ {"obj_condition_waiter", none, true, true},
    /* 17 */ {"obj_creature_death_animation", none, false, true},
    /* 18 */ {"obj_room_goer", none, true, true},
    /* 19 */ {"obj_debug", none, true, true},
    /* 20 */ {"obj_food", obj::obj_entity, false, true},
    /* 21 */ {"obj_foliage", none, false, false},
    /* 22 */ {"obj_trial", none, false, true},
    /* 23 */ {"obj_human_ai", obj::obj_human, false, true},
    /* 24 */ {"obj_loading_status", none, true, true},
    /* 25 */ {"obj_trial_energy_hud", none, false, true},
    /* 26 */ {"obj_terminal", none, true, true},
    /* 27 */ {"obj_api", none, true, true},
    /* 28 */ {"__obj_dbw_window_manager", none, true, true},
    /* 29 */ {"obj_rock", none, false, false},
    /* 30 */ {"obj_debug_fps_meter", none, true, true},
    /* 31 */ {"obj_popup_menu", none, true, true},
    /* 32 */ {"obj_player_highlight", none, false, true},
    /* 33 */ {"obj_trial_hud", none, false, true},
    /* 34 */ {"__obj_dbw_window", none, true, true},
    /* 35 */ {"obj_trial_time_hud", none, false, true},
    /* 36 */ {"obj_tick_waiter", none, true, true},
    /* 37 */ {"obj_personality_traits_menu", none, true, true},
    /* 38 */ {"obj_debug_time_control_menu", none, true, true},
    /* 39 */ {"obj_watermark", none, true, true},
    /* 40 */ {"__obj_dbw_dud", none, true, true},
    /* 41 */ {"obj_auto_runner", none, true, true},
    /* 42 */ {"__obj_dbw_gizmos_drawer", none, false, true},
    /* 43 */ {"obj_step_waiter", none, true, true},
    /* 44 */ {"__obj_ko_http", none, true, true},
    /* 45 */ {"obj_fx_speech_bubble", none, false, true},
    /* 46 */ {"obj_fx_attack_hit_effect", none, false, true},
    /* 47 */ {"obj_cursor", none, true, true},
    /* 48 */ {"obj_fx_heart_transfer", none, false, true},
    /* 49 */ {"obj_obstacles_renderer_layer", none, false, true},
    /* 50 */ {"obj_monster", obj::obj_creature, false, true},
    /* 51 */ {"obj_entity_manager", none, true, true},
};

std::vector<ObjectInfo> build_table() {
    std::vector<ObjectInfo> table;
    ObjectIndex index = 0;
    for (const Row& row : kObjects) {
        ObjectInfo info;
        info.index = index++;
        info.name = row.name;
        info.parent = row.parent;
        info.persistent = row.persistent;
        info.visible = row.visible;
        table.push_back(std::move(info));
    }
    return table;
}

std::vector<ObjectInfo>& table() {
    static std::vector<ObjectInfo> t = build_table();
    return t;
}

ObjectInfo& require(ObjectIndex object) {
    if (!object_exists(object)) throw PlatformError(fmt::format("object index {} does not exist", object));
    return table()[static_cast<std::size_t>(object)];
}

}  // namespace

int object_count() { return static_cast<int>(table().size()); }

bool object_exists(ObjectIndex object) { return object >= 0 && object < object_count(); }

const ObjectInfo& object_info(ObjectIndex object) { return require(object); }

std::string object_get_name(ObjectIndex object) { return require(object).name; }

ObjectIndex object_get_parent(ObjectIndex object) { return require(object).parent; }

bool object_get_persistent(ObjectIndex object) { return require(object).persistent; }

bool object_get_visible(ObjectIndex object) { return require(object).visible; }

bool object_is_ancestor(ObjectIndex child, ObjectIndex ancestor) {
    if (!object_exists(child) || !object_exists(ancestor)) return false;
    // The table is a tree; the step bound only guards against a cycle introduced by mistake.
    ObjectIndex current = table()[static_cast<std::size_t>(child)].parent;
    for (int steps = 0; current != no_object && steps < object_count(); ++steps) {
        if (current == ancestor) return true;
        current = table()[static_cast<std::size_t>(current)].parent;
    }
    return false;
}

bool object_is_or_descends(ObjectIndex child, ObjectIndex object) {
    return object_exists(child) && (child == object || object_is_ancestor(child, object));
}

ObjectIndex object_find(std::string_view name) {
    for (const ObjectInfo& info : table())
        if (info.name == name) return info.index;
    return no_object;
}

ObjectFactory object_set_factory(ObjectIndex object, ObjectFactory factory) {
    ObjectInfo& info = require(object);
    ObjectFactory previous = std::move(info.factory);
    info.factory = std::move(factory);
    return previous;
}

void object_set_persistent(ObjectIndex object, bool persistent) { require(object).persistent = persistent; }

void object_set_visible(ObjectIndex object, bool visible) { require(object).visible = visible; }

void object_set_sprite(ObjectIndex object, int sprite) { require(object).sprite_index = sprite; }

}  // namespace engine
