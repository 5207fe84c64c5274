// Whole auto-run trials with real humans, monsters and food: a seed replays exactly, and the humans act.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "creatures/creature_objects.h"
#include "creatures/obj_creature.h"
#include "engine/rvalue.h"
#include "human_world.h"
#include "trial/trial_result.h"

namespace qm::test::core {
namespace {

// Runs real creatures with the fixture's configuration, changed so that weights and speeds depend
// on traits and energy. A run's result then depends on every draw.
struct Replay : HumanWorld {
    Replay() {
        register_creature_objects();
        // 15 keeps each whole trial short.
        configs->trial_time = 15;
        configs->trial_score = constant("trial_score", 1);
        // Weights and speeds that differ by trait and energy level, so that draws and re-evaluations matter.
        configs->weight_explore = expression("weight_explore", [](const Inputs& in) { return 0.5 + in.o; });
        configs->weight_approach_food =
            expression("weight_approach_food", [](const Inputs& in) { return 2 - in.energy_level; });
        configs->move_speed_explore = expression("move_speed_explore", [](const Inputs& in) { return 1 + in.e; });
        configs->human_sight_range = expression("human_sight_range", [](const Inputs& in) { return 200 + 100 * in.a; });
        configs->human_exploration_range = constant("human_exploration_range", 192);
        // The approach and avoid actions all move at a fixed speed of 2.
        for (ConfigExpression GameConfigurations::*speed :
             {&GameConfigurations::move_speed_approach_food, &GameConfigurations::move_speed_approach_monster,
              &GameConfigurations::move_speed_approach_human, &GameConfigurations::move_speed_avoid_monster,
              &GameConfigurations::move_speed_avoid_human})
            (*configs).*speed = constant("move_speed", 2);
        // Starting energy of 6, below the fixture's maximum of 10, puts the energy level into the
        // weights from the start.
        configs->human_starting_energy = 6;
    }

    // Everything observable at the end of a trial: the result, then each creature left with its object, place
    // and energy, and the number of ticks run.
    std::string run(double seed) {
        // The level is the same for every run, with an auto-run, so only the seed differs between
        // runs.
        make_trial({"xxxxxxxxxx", "x p  h  fx", "x  m   f x", "x f 0  h x", "x  h  m  x", "xxxxxxxxxx"}, seed, true);
        // In an auto-run, start plays the trial to its end and returns the outcome with a result.
        const auto outcome = Trial->start(std::make_shared<PersonalityTraits>(PersonalityTraits{0.3, 0.6, 0.2, 0.8, 0.4}));
        EXPECT_TRUE(outcome.result.has_value());
        std::string text = trial_result_to_value(*outcome.result).to_string();
        // Creatures are listed in instance order, with object index, x, y and energy.
        for (const auto& instance : engine::instances_of(engine::obj::obj_creature)) {
            const auto& creature = static_cast<const obj_creature&>(*instance);
            text += "\n" + std::to_string(creature.object_index()) + " " + engine::RValue(creature.x).to_string() +
                    " " + engine::RValue(creature.y).to_string() + " " + engine::RValue(creature.energy).to_string();
        }
        text += "\nticks " + engine::RValue(Trial->ticker.spent_ticks).to_string();
        // Ending the room and collecting instances, then clearing Trial, leaves nothing for the
        // next run to see.
        engine::instances_end_room();
        engine::instances_collect();
        Trial = nullptr;
        return text;
    }
};

TEST_F(Replay, TheSameSeedPlaysTheSameTrial) {
    // Each seed is run twice, and the second text must match the first exactly.
    for (double seed : {7.0, 12345.0}) {
        const std::string first = run(seed);
        EXPECT_EQ(run(seed), first) << "seed " << seed;
    }
}

TEST_F(Replay, HumansWalkDuringATrial) {
    // The same level as Replay, with seed 3, in an auto-run.
    make_trial({"xxxxxxxxxx", "x p  h  fx", "x  m   f x", "x f 0  h x", "x  h  m  x", "xxxxxxxxxx"}, 3, true);
    std::map<engine::InstanceId, std::pair<double, double>> start;
    // Records each human's starting place by id.
    for (const auto& h : engine::instances_of(engine::obj::obj_human)) start[h->id()] = {h->x, h->y};
    Trial->start(std::make_shared<PersonalityTraits>(PersonalityTraits{0.5, 0.5, 0.5, 0.5, 0.5}));
    int moved = 0;
    for (const auto& h : engine::instances_of(engine::obj::obj_human))
        if (start.at(h->id()) != std::make_pair(h->x, h->y)) ++moved;
    EXPECT_GT(moved, 0);
}

}  // namespace
}  // namespace qm::test::core
