// A small trial world for creature tests: the real entity family registered over the object table, a test
// human (a creature with a tick handler of its own that records its calls), a stand-in for the dying figure, a
// trial on a level given as rows, and a configuration with plain numbers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../trial/trial_test_support.h"
#include "creatures/creature_objects.h"
#include "creatures/obj_creature.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/room.h"
#include "startup/game_configurations.h"
#include "startup/startup_services.h"
#include "trial/obj_trial.h"
#include "world/level.h"
#include "world/level_cell_type.h"

namespace qm::test {

// A creature standing in for a human: after the creature's Create handler it registers its own tick handler,
// which records the tick and then runs `act` (if set).
class TestHuman : public obj_creature {
public:
    std::vector<double> own_ticks;
    std::function<void(TestHuman&, double, Rng&)> act;
    void on_create() override {
        obj_creature::on_create();
        Trial->ticker.on_tick(*this, [this](double tick, Rng* rng) {
            own_ticks.push_back(tick);
            if (act) act(*this, tick, *rng);
        });
    }
};

inline std::shared_ptr<GameConfigurations> creature_test_configs() {
    auto c = std::make_shared<GameConfigurations>();
    c->trial_time = 100;
    c->attack_frequency = 1;  // a period of 60 ticks
    c->human_energy_gain_kill_human = 3;
    c->human_energy_gain_kill_monster = 2;
    c->monster_energy_max = 6;
    c->monster_starting_energy = 4;
    c->monster_movement_speed = 4;
    c->monster_exploration_movement_speed = 2;
    c->monster_sight_range = 300;
    c->monster_exploration_range = 192;
    c->monster_fight_hit_weight = 1;
    c->monster_fight_miss_weight = 1;
    c->monster_fight_flee_weight = 1;
    c->monster_first_attack_damage = 2;
    c->monster_normal_attack_damage = 1;
    c->monster_attacker_energy_gain = 0.5;
    c->monster_sand_move_speed_multiplier = 0.5;
    return c;
}

inline engine::RoomDefinition creature_test_room(std::string name) {
    engine::RoomDefinition def;
    def.name = std::move(name);
    def.width = 1280;
    def.height = 1280;
    engine::Layer l;
    l.name = "Instances";
    def.layers.push_back(l);
    return def;
}

struct CreatureWorld : ::testing::Test {
    ObjectScope scope{{engine::obj::obj_creature_death_animation, engine::obj::obj_human_player,
                       engine::obj::obj_human_ai, engine::obj::obj_foliage, engine::obj::obj_rock}};
    StartupReportCapture capture;
    std::shared_ptr<const GameConfigurations> saved_configs = Configs;

    CreatureWorld() {
        scope.add<obj_trial>(engine::obj::obj_trial);
        scope.add<obj_entity>(engine::obj::obj_entity);
        scope.add<obj_creature>(engine::obj::obj_creature);
        scope.add<TestHuman>(engine::obj::obj_human);
        scope.add<obj_creature>(engine::obj::obj_food);  // replaced below by the real food
        scope.add<obj_creature>(engine::obj::obj_monster);
        register_creature_objects();
        register_obj_trial();
        initialize_level_cell_types();
        engine::rooms_set({creature_test_room("rm_init"), creature_test_room("rm_trial")});
        engine::room_enter(engine::room_trial);
        Configs = creature_test_configs();
    }
    ~CreatureWorld() override {
        Trial = nullptr;
        Configs = saved_configs;
    }

    // A new trial in `Trial` on the level, the entities and trial of an earlier call gone; creatures made
    // afterwards register with its ticker.
    std::shared_ptr<obj_trial> make_trial(std::vector<std::string> rows, bool auto_run, double seed = 1) {
        engine::instance_destroy(engine::obj::obj_entity);
        engine::instance_destroy(engine::obj::obj_trial);
        std::vector<std::string> warnings;
        auto level = std::make_shared<const Level>(level_from_lines(rows, std::string("lvl"), warnings));
        Trial = engine::instance_create_depth_as<obj_trial>(0, 0, 0, engine::obj::obj_trial);
        Trial->initialize(level, seed, auto_run, 1, 0);
        return Trial;
    }

    template <class T = obj_creature>
    std::shared_ptr<T> make(engine::ObjectIndex object, double x, double y) {
        return engine::instance_create_layer_as<T>(x, y, "Instances", object);
    }
    std::shared_ptr<TestHuman> human(double x, double y) { return make<TestHuman>(engine::obj::obj_human, x, y); }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) Trial->ticker.tick();
    }
};

}  // namespace qm::test
