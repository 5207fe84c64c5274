/*
 * Gives the participant's human its sprites and, outside auto-runs, two marker instances on the
 * highlight layer that follow it. Each Step copies a target for the current action into the
 * crosshair marker's target_entity. Clean-up destroys both markers. crosshair_target_for reads
 * per-type switches from the configuration to decide whether the crosshair aims at the action's
 * first instance field.
 */
#include "humans/obj_human_player.h"

#include "creatures/creature_configs.h"
#include "engine/instance_registry.h"
#include "engine/layer.h"
#include "engine/object_table.h"
#include "engine/rvalue.h"
#include "humans/human_action_type.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"
#include "util/instance_helpers.h"

namespace qm {

namespace {

// A marker that follows the player: made on the highlight layer with its `player` set. Markers are
// presentation only: a build without the marker's object, or a room without the layer, shows none.
engine::InstanceId create_player_marker(const obj_human_player& player, engine::ObjectIndex object) {
    const char* layer_name = "EntityHighlights";
    // A missing factory or layer returns noone before anything is created; on_step then finds no
    // crosshair and does nothing.
    if (!engine::object_info(object).factory || engine::layer_get_id(layer_name) < 0) return engine::noone;
    const auto marker = engine::instance_create_on_layer(player.x, player.y, layer_name, object);
    // The marker learns which human to follow from its `player` variable, set to the human's id as
    // a number.
    marker->set_variable("player", engine::RValue(static_cast<double>(player.id())));
    // If the marker no longer exists after creation, noone is stored instead of a stale id.
    return marker->exists() ? marker->id() : engine::noone;
}

}  // namespace

void obj_human_player::on_create() {
    obj_human::on_create();
    creature_sprites.set(40, 13, 6, 4, 10, 48, 52, 48);
    shadow_radius = 24;
    highlight = engine::noone;
    crosshair = engine::noone;
    // In an auto-run both markers stay noone.
    if (trial_is_auto_run()) return;
    highlight = create_player_marker(*this, engine::obj::obj_player_highlight);
    crosshair = create_player_marker(*this, engine::obj::obj_player_crosshair);
}

engine::InstanceId obj_human_player::crosshair_target_for(const HumanAction& action) const {
    const GameConfigurations& c = creature_configs();
    const HumanActionType* type = action.type;
    // Types without a switch in this chain, such as HAT_explore, keep shown false, so the
    // crosshair gets noone for them.
    bool shown = false;
    if (type == HAT_approach_food) shown = c.show_crosshair_approach_food;
    else if (type == HAT_approach_monster) shown = c.show_crosshair_approach_monster;
    else if (type == HAT_approach_human) shown = c.show_crosshair_approach_human;
    else if (type == HAT_avoid_monster) shown = c.show_crosshair_avoid_monster;
    else if (type == HAT_avoid_human) shown = c.show_crosshair_avoid_human;
    else if (type == HAT_attack_monster) shown = c.show_crosshair_attack_monster;
    else if (type == HAT_attack_human) shown = c.show_crosshair_attack_human;
    else if (type == HAT_exchange_with_human) shown = c.show_crosshair_exchange_with_human;
    if (!shown) return engine::noone;
    // Every action type with a crosshair switch has one reference, its target.
    const std::vector<engine::InstanceId> targets = action.instance_fields();
    return targets.empty() ? engine::noone : targets.front();
}

void obj_human_player::on_step() {
    obj_human::on_step();
    const HumanActionPtr current = get_current_action();
    if (!current) return;
    // In an auto-run, or once the crosshair is gone, there is nothing to aim.
    const auto marker = engine::instance_get(crosshair);
    if (!marker) return;
    // Written every Step while there is a current action; with no current action, the early return
    // above leaves the previous target in place.
    marker->set_variable("target_entity", engine::RValue(static_cast<double>(crosshair_target_for(*current))));
}

void obj_human_player::on_clean_up() {
    obj_human::on_clean_up();
    // The human's own clean-up runs first; then each marker is destroyed and the result of
    // destroy_instance is stored back in its field.
    highlight = static_cast<engine::InstanceId>(destroy_instance(engine::RValue(static_cast<double>(highlight))));
    crosshair = static_cast<engine::InstanceId>(destroy_instance(engine::RValue(static_cast<double>(crosshair))));
}

// Human fields are tried first; false means none of the three classes knows the name.
bool obj_human_player::read_field(std::string_view name, engine::RValue& out) const {
    if (obj_human::read_field(name, out)) return true;
    if (name == "highlight") out = static_cast<double>(highlight);
    else if (name == "crosshair") out = static_cast<double>(crosshair);
    else return false;
    return true;
}

void obj_human_player::field_names(std::vector<std::string>& names) const {
    obj_human::field_names(names);
    names.emplace_back("highlight");
    names.emplace_back("crosshair");
}

}  // namespace qm
