// A trial world for the debug tools' tests: the real entity family (humans, monsters, food), a trial on a level
// given as rows, fresh debug settings, and drawing recorded headless.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../humans/human_world.h"
#include "creatures/creature_objects.h"
#include "creatures/obj_food.h"
#include "creatures/obj_monster.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/draw_record.h"
#include "engine/gfx/graphics.h"
#include "startup/debug_settings.h"

namespace qm::test {

// Builds on the human world. The constructor saves the factories of the entity and creature
// objects, registers the creature objects and replaces the global debug settings; the destructor
// undoes each of these.
struct DebugWorld : core::HumanWorld {
    std::vector<std::pair<engine::ObjectIndex, engine::ObjectFactory>> saved;
    // Initialized before the constructor body swaps in fresh settings, so it holds the settings
    // that were current before.
    std::shared_ptr<DebugSettings> saved_debugs = Debugs;

    DebugWorld() {
        // The factories are saved before register_creature_objects overwrites them.
        for (engine::ObjectIndex o : {engine::obj::obj_entity, engine::obj::obj_creature})
            saved.emplace_back(o, engine::object_info(o).factory);
        register_creature_objects();
        // Monster settings are given fixed values, with the three fight weights equal.
        configs->monster_energy_max = 6;
        configs->monster_starting_energy = 4;
        configs->monster_sight_range = 300;
        configs->monster_exploration_range = 192;
        configs->monster_movement_speed = 4;
        configs->monster_exploration_movement_speed = 2;
        configs->monster_fight_hit_weight = 1;
        configs->monster_fight_miss_weight = 1;
        configs->monster_fight_flee_weight = 1;
        Debugs = std::make_shared<DebugSettings>();
        std::string error;
        // Headless graphics at 640 by 480; a failed start is reported with its error text.
        EXPECT_TRUE(engine::graphics_start({engine::VideoMode::Headless, 640, 480, "t"}, error)) << error;
        // Recording runs for the whole test, so tests take records without starting it.
        engine::draw_record_start();
    }
    ~DebugWorld() override {
        // Recording and draw state are reset before graphics stop, and instances end and are
        // collected before the factories are put back.
        engine::draw_record_stop();
        engine::draw_reset_state();
        engine::graphics_stop();
        Debugs = saved_debugs;
        engine::instances_end_game();
        engine::instances_collect();
        // Restored in reverse of the order they were saved.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) engine::object_set_factory(it->first, it->second);
    }

    // Every display flag of the debug settings set to `on`.
    static void set_all_flags(bool on) {
        DebugSettings& d = *Debugs;
        d.show_pathfinding = d.show_sight_ranges = d.show_exploration_ranges = d.show_attack_ranges = on;
        d.show_player_actions = d.show_human_actions = d.show_ids = d.show_energies = on;
    }

    template <class T>
    std::shared_ptr<T> spawn(engine::ObjectIndex object, double x, double y) {
        return engine::instance_create_layer_as<T>(x, y, "Instances", object);
    }
};

}  // namespace qm::test
