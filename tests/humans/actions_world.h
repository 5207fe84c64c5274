// A small trial world for the running-action tests: the real creature and human objects, a monster that is a
// plain creature, a trial on a level given as rows, a configuration of constants, and helpers that put an
// action in front of a human's memory (so that the human walks at that action's speed) and tick it directly.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../trial/trial_test_support.h"
#include "creatures/creature_objects.h"
#include "creatures/obj_creature.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/room.h"
#include "humans/human_action_type.h"
#include "humans/human_actions.h"
#include "humans/obj_human.h"
#include "humans/obj_human_ai.h"
#include "humans/obj_human_player.h"
#include "startup/game_configurations.h"
#include "startup/startup_services.h"
#include "trial/obj_trial.h"
#include "world/level.h"
#include "world/level_cell_type.h"

namespace qm::test::actions {

// Every configuration expression of the humans returns a constant; the numbers below are what these tests set.
inline std::shared_ptr<GameConfigurations> actions_test_configs() {
    auto c = std::make_shared<GameConfigurations>();
    for (std::size_t i = 0; i < config_fields().size(); ++i) {
        const ConfigField& field = config_fields()[i];
        if (field.kind != ConfigKind::Method) continue;
        const std::string name(field.name);
        double value = 1;
        if (name.rfind("move_speed_", 0) == 0) value = 4;
        if (name == "human_sight_range") value = 300;
        if (name == "human_exploration_range") value = 128;
        if (name == "exchange_back_chance") value = 0;
        if (name == "human_fight_miss_weight" || name == "human_fight_flee_weight") value = 0;
        *std::get<ConfigExpression*>(config_field_ref(*c, i)) =
            ConfigExpression(name, [value] { return engine::RValue(value); });
    }
    c->trial_time = 1000;
    c->game_speed = 1;
    c->human_energy_max = 5;
    c->human_starting_energy = 5;
    c->human_constant_energy_loss_frequency = 1;
    c->human_constant_energy_loss_amount = 0;
    c->action_update_frequency = 1;
    c->exchange_frequency = 1;
    c->num_memory_slots = 5;
    c->human_sand_move_speed_multiplier = 0.5;
    c->human_energy_gain_eat_food = 2;
    c->non_player_sound_volume = 0.25;
    c->attack_frequency = 1;
    c->monster_energy_max = 10;
    c->monster_starting_energy = 10;
    c->ai_human_traits = engine::RValue::array();
    c->levels = engine::RValue::array();
    return c;
}

inline engine::RoomDefinition actions_test_room(std::string name) {
    engine::RoomDefinition def;
    def.name = std::move(name);
    def.width = 1280;
    def.height = 1280;
    for (const char* layer_name : {"Instances", "EntityHighlights", "InstancesAbove"}) {
        engine::Layer layer;
        layer.name = layer_name;
        def.layers.push_back(layer);
    }
    return def;
}

// The monster of these tests: a creature with its energy and fights and nothing of its own.
class TestMonster : public obj_creature {};

struct ActionsWorld : ::testing::Test {
    ObjectScope scope{{engine::obj::obj_creature_death_animation, engine::obj::obj_player_highlight,
                       engine::obj::obj_player_crosshair, engine::obj::obj_fx_speech_bubble}};
    StartupReportCapture capture;
    std::shared_ptr<const GameConfigurations> saved_configs = Configs;
    std::shared_ptr<GameConfigurations> configs = actions_test_configs();

    ActionsWorld() {
        if (all_human_action_types.empty()) initialize_human_action_types();
        scope.add<obj_trial>(engine::obj::obj_trial);
        scope.add<obj_creature>(engine::obj::obj_entity);
        scope.add<obj_creature>(engine::obj::obj_creature);
        scope.add<obj_creature>(engine::obj::obj_food);
        scope.add<TestMonster>(engine::obj::obj_monster);
        scope.add<obj_human>(engine::obj::obj_human);
        scope.add<obj_human>(engine::obj::obj_human_player);
        scope.add<obj_human>(engine::obj::obj_human_ai);
        register_creature_objects();
        engine::object_register<TestMonster>(engine::obj::obj_monster);
        register_human_objects();
        register_obj_trial();
        initialize_level_cell_types();
        engine::rooms_set({actions_test_room("rm_init"), actions_test_room("rm_trial")});
        engine::room_enter(engine::room_trial);
        Configs = configs;
    }
    ~ActionsWorld() override {
        Trial = nullptr;
        Configs = saved_configs;
    }

    // A trial on the level (rows of cell characters, "." for open ground), initialised but not started: nothing
    // ticks by itself.
    std::shared_ptr<obj_trial> make_trial(std::vector<std::string> rows, bool auto_run = true, double seed = 1) {
        for (std::string& row : rows)
            for (char& ch : row)
                if (ch == '.') ch = ' ';
        std::vector<std::string> warnings;
        auto level = std::make_shared<const Level>(level_from_lines(rows, std::string("lvl"), warnings));
        Trial = engine::instance_create_depth_as<obj_trial>(0, 0, 0, engine::obj::obj_trial);
        Trial->initialize(level, seed, auto_run, 1, 0);
        return Trial;
    }

    // A human with its configured parameters (all traits 0).
    std::shared_ptr<obj_human> human(double x, double y, engine::ObjectIndex object = engine::obj::obj_human_ai) {
        auto made = engine::instance_create_layer_as<obj_human>(x, y, "Instances", object);
        made->set_traits(PersonalityTraits{});
        return made;
    }
    std::shared_ptr<TestMonster> monster(double x, double y) {
        return engine::instance_create_layer_as<TestMonster>(x, y, "Instances", engine::obj::obj_monster);
    }
    std::shared_ptr<engine::Instance> food(double x, double y) {
        return engine::instance_create_on_layer(x, y, "Instances", engine::obj::obj_food);
    }

    // Puts the action in front of the human's memory, as the human does before it ticks it.
    template <class A>
    std::shared_ptr<A> in_front(obj_human& h, std::shared_ptr<A> action) {
        h.actions_in_memory.insert(h.actions_in_memory.begin(), action);
        return action;
    }
};

// The centre of a cell, in room pixels.
inline double centre(int cell) { return cell * 64 + 32; }

}  // namespace qm::test::actions
