// A small trial world for the human-object tests: the trial's rooms, the real human objects and the trial object,
// stand-ins for food and monsters, a configuration whose every expression is a C++ function of the expression's
// inputs, and scripted action types and actions whose calls the tests can follow.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/console.h"
#include "engine/frame_loop.h"
#include "engine/globals.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/room.h"
#include "humans/human_action.h"
#include "humans/human_action_type.h"
#include "humans/obj_human.h"
#include "humans/obj_human_ai.h"
#include "humans/obj_human_player.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"
#include "world/level.h"
#include "world/level_cell_type.h"
#include "world/terrain.h"

namespace qm::test::core {

inline double input(const char* name) {
    const engine::RValue v = engine::variable_global_get(name);
    return v.is_undefined() ? 0.0 : v.to_real();
}

// A configuration expression computing `f` from what the expression reads.
struct Inputs {
    double o, c, e, a, n, energy_level, weight;
};
inline ConfigExpression expression(const std::string& field, std::function<double(const Inputs&)> f) {
    return ConfigExpression(field, [f] {
        return engine::RValue(f({input("O"), input("C"), input("E"), input("A"), input("N"), input("ENERGY_LEVEL"),
                                 input("WEIGHT")}));
    });
}
inline ConfigExpression constant(const std::string& field, double value) {
    return expression(field, [value](const Inputs&) { return value; });
}

// Every expression a constant 1 (the current action's weight passes through unchanged), a memory of 3 slots,
// one choice and one loss per second, and nothing that would end the trial early.
inline std::shared_ptr<GameConfigurations> human_test_configs() {
    auto c = std::make_shared<GameConfigurations>();
    for (std::size_t i = 0; i < config_fields().size(); ++i) {
        const ConfigField& field = config_fields()[i];
        if (field.kind != ConfigKind::Method) continue;
        *std::get<ConfigExpression*>(config_field_ref(*c, i)) = constant(std::string(field.name), 1);
    }
    c->current_action_weight_modifier =
        expression("current_action_weight_modifier", [](const Inputs& in) { return in.weight; });
    c->trial_time = 1000;
    c->game_speed = 1;
    c->human_energy_max = 10;
    c->human_starting_energy = 10;
    c->human_constant_energy_loss_frequency = 1;
    c->human_constant_energy_loss_amount = 1;
    c->action_update_frequency = 1;
    c->exchange_frequency = 1;
    c->num_memory_slots = 3;
    c->human_sand_move_speed_multiplier = 0.5;
    c->attack_frequency = 1;
    c->ai_human_traits = engine::RValue::array();
    c->levels = engine::RValue::array();
    return c;
}

// An action that records its ticks and answers as told; equal to another of its type with the same target.
struct ScriptedAction : HumanAction {
    ScriptedAction(const HumanActionType* kind, engine::InstanceId target_arg) : target(target_arg) { type = kind; }
    engine::InstanceId target;
    bool goes_on = true;
    int ticks = 0;
    std::function<void(obj_human&)> on_tick;

    bool tick(obj_human& human, double, Rng&) override {
        ++ticks;
        if (on_tick) on_tick(human);
        return goes_on;
    }
    bool equals(const HumanAction& other) const override {
        return static_cast<const ScriptedAction&>(other).target == target;
    }
    std::vector<engine::InstanceId> instance_fields() const override { return {target}; }
};

// An action type whose offers the test sets; every call is written to a shared journal.
struct ScriptedType : HumanActionType {
    ScriptedType(std::string name, std::vector<std::string>* journal_arg)
        : HumanActionType(std::move(name)), journal(journal_arg) {}
    std::vector<std::string>* journal;
    // The target of the next offer; noone offers nothing.
    mutable engine::InstanceId offer = engine::noone;

    std::shared_ptr<HumanAction> try_initiate(obj_human&, Rng&) const override {
        journal->push_back(debug_name);
        if (offer == engine::noone) return nullptr;
        return std::make_shared<ScriptedAction>(this, offer);
    }
};

inline std::shared_ptr<ScriptedAction> scripted(const HumanActionType* kind, engine::InstanceId target) {
    return std::make_shared<ScriptedAction>(kind, target);
}

// The first generator state from `start` on whose draws satisfy `wanted` (a test of a twin generator).
inline Rng rng_where(const std::function<bool(Rng&)>& wanted, double start = 1) {
    for (double seed = start;; seed += 1) {
        Rng twin(seed);
        if (wanted(twin)) return Rng(seed);
    }
}

class ConsoleErrors {
public:
    ConsoleErrors() {
        engine::console_set_echo(false);
        id_ = engine::console_add_listener([this](std::string_view line) {
            if (line.find("Error:") != std::string_view::npos) lines.emplace_back(line);
        });
    }
    ~ConsoleErrors() {
        engine::console_remove_listener(id_);
        engine::console_set_echo(true);
    }
    ConsoleErrors(const ConsoleErrors&) = delete;
    ConsoleErrors& operator=(const ConsoleErrors&) = delete;
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

class Stand : public engine::Instance {};

inline engine::RoomDefinition human_test_room(std::string name) {
    engine::RoomDefinition def;
    def.name = std::move(name);
    def.width = 640;
    def.height = 480;
    for (const char* layer_name : {"Instances", "EntityHighlights", "InstancesAbove"}) {
        engine::Layer layer;
        layer.name = layer_name;
        def.layers.push_back(layer);
    }
    return def;
}

struct HumanWorld : ::testing::Test {
    std::shared_ptr<const GameConfigurations> saved_configs = Configs;
    std::shared_ptr<GameConfigurations> configs = human_test_configs();
    std::vector<std::pair<engine::ObjectIndex, engine::ObjectFactory>> saved_factories;
    ConsoleErrors errors;

    HumanWorld() {
        if (all_human_action_types.empty()) initialize_human_action_types();
        for (engine::ObjectIndex o : {engine::obj::obj_human, engine::obj::obj_human_player, engine::obj::obj_human_ai,
                                      engine::obj::obj_trial, engine::obj::obj_food, engine::obj::obj_monster,
                                      engine::obj::obj_player_highlight, engine::obj::obj_player_crosshair,
                                      engine::obj::obj_fx_speech_bubble})
            saved_factories.emplace_back(o, engine::object_info(o).factory);
        register_human_objects();
        register_obj_trial();
        engine::object_register<Stand>(engine::obj::obj_food);
        engine::object_register<Stand>(engine::obj::obj_monster);
        initialize_level_cell_types();
        engine::rooms_set({human_test_room("rm_init"), human_test_room("rm_trial")});
        engine::room_enter(engine::room_trial);
        Configs = configs;
    }
    ~HumanWorld() override {
        engine::instances_end_game();
        engine::instances_collect();
        engine::game_end_reset();
        Trial = nullptr;
        Configs = saved_configs;
        for (auto it = saved_factories.rbegin(); it != saved_factories.rend(); ++it)
            engine::object_set_factory(it->first, it->second);
    }

    // A trial on the level (rows of cell characters), initialised but not started.
    std::shared_ptr<obj_trial> make_trial(std::vector<std::string> lines, double seed = 1, bool auto_run = true) {
        std::vector<std::string> warnings;
        auto level = std::make_shared<const Level>(level_from_lines(lines, std::string("lvl"), warnings));
        Trial = engine::instance_create_depth_as<obj_trial>(0, 0, 0, engine::obj::obj_trial);
        Trial->initialize(level, seed, auto_run, 1, 0);
        return Trial;
    }

    template <class T = obj_human>
    std::shared_ptr<T> make_human(double x = 96, double y = 96, engine::ObjectIndex object = engine::obj::obj_human) {
        return engine::instance_create_depth_as<T>(x, y, 0, object);
    }
};

}  // namespace qm::test::core
