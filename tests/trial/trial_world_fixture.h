// A small world for trial tests: the two rooms, test classes standing in for the player's human, AI humans,
// monsters and food (each records its ticks), and a configuration whose score expression is easy to check.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/globals.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/room.h"
#include "startup/game_configurations.h"
#include "startup/startup_services.h"
#include "trial/obj_trial.h"
#include "trial/trial_entities.h"
#include "trial/waiters.h"
#include "trial_test_support.h"
#include "world/cell_spawning.h"
#include "world/level.h"
#include "world/level_cell_type.h"

namespace qm::test {

// Holds what the test creatures did. One static instance lives across all tests, which is why the
// fixture clears it in its constructor.
struct WorldLog {
    std::vector<std::string> ticks;  // "<kind><id offset>@<tick>"
    // The tick on which TestPlayer zeroes its energy and destroys itself; when empty, the player
    // never does.
    std::optional<double> player_dies_at;
};
inline WorldLog& world_log_record() {
    static WorldLog w;
    return w;
}

class TestCreature : public engine::Instance {
public:
    std::string kind = "c";
    // Hooks the tick only when a trial exists, so creatures made before a trial log nothing.
    void on_create() override {
        if (!trial_exists()) return;
        Trial->ticker.on_tick(*this, [this](double tick, Rng*) { on_tick(tick); });
    }
    virtual void on_tick(double tick) {
        // Logs the kind and the tick truncated to an int, e.g. "p@3" for a player at tick 3.0.
        world_log_record().ticks.push_back(kind + "@" + std::to_string(static_cast<int>(tick)));
    }
};

class TestPlayer : public TestCreature, public TrialTraitsReceiver, public TrialEnergySource {
public:
    std::optional<PersonalityTraits> traits;
    // Starts at 3 of the maximum 4 returned by get_energy_max.
    double energy = 3;
    TestPlayer() { kind = "p"; }
    void set_traits(const PersonalityTraits& t) override { traits = t; }
    double get_energy() const override { return energy; }
    double get_energy_max() const override { return 4; }
    void on_tick(double tick) override {
        TestCreature::on_tick(tick);
        // The tick is compared exactly, so the death tick must equal a tick value the ticker
        // passes. The entry is logged first, so the death tick itself appears in ticks.
        if (world_log_record().player_dies_at && *world_log_record().player_dies_at == tick) {
            energy = 0;
            engine::instance_destroy(*this);
        }
    }
};

class TestAi : public TestCreature, public TrialTraitsReceiver, public TrialAiHuman, public HumanAiSpawnTarget {
public:
    std::optional<int> type_number;
    std::optional<PersonalityTraits> traits;
    TestAi() { kind = "a"; }
    // Keeps the type number the trial passes in, which get_type_number hands back.
    void human_ai_initialize(std::optional<int> t) override { type_number = t; }
    std::optional<int> get_type_number() const override { return type_number; }
    void set_traits(const PersonalityTraits& t) override { traits = t; }
};

// Builds a record that maps each of the five trait names to a two-element array [lo, hi].
inline engine::RValue range_record(double lo, double hi) {
    engine::RValue r = engine::RValue::record();
    for (const char* name : {"openness", "conscientiousness", "extraversion", "agreeableness", "neuroticism"}) {
        engine::RValue pair = engine::RValue::array();
        pair.array_value().push_back(lo);
        pair.array_value().push_back(hi);
        r.struct_value().set(name, pair);
    }
    return r;
}

// The score is TIME × 100 + ENERGY_LEVEL + O.
inline std::shared_ptr<GameConfigurations> test_configs(double trial_time, int num_ai_ranges = 2) {
    auto c = std::make_shared<GameConfigurations>();
    c->configuration_version = "test-1";
    c->trial_time = trial_time;
    c->game_speed = 1;
    c->level_background_color = "#102030";
    c->ai_human_traits = engine::RValue::array();
    // Range k spans 0.1k to 0.1k + 0.05. The default two ranges are [0, 0.05] and [0.1, 0.15].
    for (int k = 0; k < num_ai_ranges; ++k) c->ai_human_traits.array_value().push_back(range_record(0.1 * k, 0.1 * k + 0.05));
    c->trial_score = ConfigExpression("trial_score", [] {
        return engine::RValue(engine::variable_global_get("TIME").to_real() * 100 +
                              engine::variable_global_get("ENERGY_LEVEL").to_real() +
                              engine::variable_global_get("O").to_real());
    });
    // An empty level list; tests pass their level through make_trial instead.
    c->levels = engine::RValue::array();
    return c;
}

// A 640 by 480 room with a single layer named Instances.
inline engine::RoomDefinition test_room(std::string name) {
    engine::RoomDefinition def;
    def.name = std::move(name);
    def.width = 640;
    def.height = 480;
    engine::Layer l;
    l.name = "Instances";
    def.layers.push_back(l);
    return def;
}

struct TrialWorld : ::testing::Test {
    // Declared first, so it is destroyed last. The destructor body drops Trial and restores
    // Configs, and only then does the scope end the game and restore the old factories.
    ObjectScope scope{{}};
    StartupReportCapture capture;
    // Captured when the fixture is built, before the constructor body replaces Configs.
    std::shared_ptr<const GameConfigurations> saved_configs = Configs;

    TrialWorld() {
        scope.add<TestPlayer>(engine::obj::obj_human_player);
        scope.add<TestAi>(engine::obj::obj_human_ai);
        scope.add<TestCreature>(engine::obj::obj_monster);
        scope.add<TestCreature>(engine::obj::obj_food);
        scope.add<obj_trial>(engine::obj::obj_trial);
        scope.add<obj_tick_waiter>(engine::obj::obj_tick_waiter);
        scope.add<obj_condition_waiter>(engine::obj::obj_condition_waiter);
        scope.add<obj_room_goer>(engine::obj::obj_room_goer);
        scope.add<obj_step_waiter>(engine::obj::obj_step_waiter);
        // Room goers stay across room changes, which the room-restart test relies on.
        engine::object_set_persistent(engine::obj::obj_room_goer, true);
        register_obj_trial();
        initialize_level_cell_types();
        engine::rooms_set({test_room("rm_init"), test_room("rm_trial")});
        engine::room_enter(engine::room_trial);
        // Clears whatever earlier tests logged.
        world_log_record() = {};
        // A trial time of 10 with the easy-to-check score expression.
        Configs = test_configs(10);
    }
    ~TrialWorld() override {
        Trial = nullptr;
        Configs = saved_configs;
    }

    // Builds a Level named lvl from text lines; parser warnings are dropped.
    static std::shared_ptr<const Level> level(std::vector<std::string> lines) {
        std::vector<std::string> warnings;
        return std::make_shared<const Level>(level_from_lines(lines, std::string("lvl"), warnings));
    }

    // A new trial in `Trial`, initialised on the level.
    std::shared_ptr<obj_trial> make_trial(std::vector<std::string> lines, double seed, bool auto_run,
                                          double speed = 1) {
        // Stored in the global Trial before initialising, because creatures spawned from the level
        // register their tick only when a trial exists.
        Trial = engine::instance_create_depth_as<obj_trial>(0, 0, 0, engine::obj::obj_trial);
        Trial->initialize(level(std::move(lines)), seed, auto_run, speed, 0);
        return Trial;
    }
};

}  // namespace qm::test
