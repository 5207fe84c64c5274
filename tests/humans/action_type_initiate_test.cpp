#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "humans/human_action_type.h"
#include "humans/human_actions.h"
#include "types_world.h"
#include "world/terrain.h"

namespace qm {
namespace {

using test::types::draws_since;
using test::types::expr;
using test::types::ExprInputs;
using test::types::spread_seed;

// The human stands at the centre of cell (2, 2).
struct Initiate : test::types::TypesWorld {
    std::shared_ptr<obj_human> human;
    Initiate() {
        open_trial();
        human = human_at(160, 160);
        human->sight_range = 1000;
        human->attack_range = 90;
        // Nearer candidates weigh more: the nearest 1, the farthest 0 (dropped).
        for (ConfigExpression GameConfigurations::*field :
             {&GameConfigurations::target_weight_approach_food, &GameConfigurations::target_weight_approach_monster,
              &GameConfigurations::target_weight_approach_human, &GameConfigurations::target_weight_avoid_monster,
              &GameConfigurations::target_weight_avoid_human})
            (*configs).*field = expr("target_weight_x", [](const ExprInputs& in) { return 1 - in.distance; });
    }

    // The action the type offers now, with the number of draws it made.
    std::pair<HumanActionPtr, int> offer(const HumanActionType* type, double seed = 77) {
        Rng rng(seed);
        HumanActionPtr action = type->try_initiate(*human, rng);
        return {action, draws_since(seed, rng)};
    }
};

engine::InstanceId target_of(const HumanAction& action) {
    const std::vector<engine::InstanceId> refs = action.instance_fields();
    return refs.empty() ? engine::noone : refs.front();
}

TEST_F(Initiate, ApproachFoodOnlyWhenTheMealFitsAndNothingIsDrawnBeforeThat) {
    const engine::InstanceId food = food_at(400, 160);
    struct Case {
        double energy;
        bool offers;
        int draws;
    };
    // energy_max 10, one meal gives 2.
    for (const Case c : {Case{8.5, false, 0}, Case{8, true, 1}, Case{3, true, 1}}) {
        SCOPED_TRACE(c.energy);
        human->energy = c.energy;
        const auto [action, draws] = offer(HAT_approach_food);
        EXPECT_EQ(draws, c.draws);
        ASSERT_EQ(action != nullptr, c.offers);
        if (!action) continue;
        EXPECT_EQ(action->type, HAT_approach_food);
        EXPECT_EQ(static_cast<const HA_ApproachFood&>(*action).target_food, food);
    }
}

// The approach and avoid types draw their target among the instances in sight; the approaches refuse a target
// that already stands next to the human (after the draw), the avoids do not look at the distance.
TEST_F(Initiate, ApproachAndAvoidTypesTakeTheDrawnTargetAndApproachesRefuseANeighbour) {
    struct Case {
        const HumanActionType* const* type;
        engine::ObjectIndex object;
        bool refuses_neighbour;
    };
    const Case cases[] = {
        {&HAT_approach_monster, engine::obj::obj_monster, true},
        {&HAT_approach_human, engine::obj::obj_human, true},
        {&HAT_avoid_monster, engine::obj::obj_monster, false},
        {&HAT_avoid_human, engine::obj::obj_human, false},
    };
    auto place = [this](engine::ObjectIndex object, double x, double y) {
        return object == engine::obj::obj_monster ? monster_at(x, y)->id() : human_at(x, y)->id();
    };
    for (const Case& c : cases) {
        const HumanActionType* type = *c.type;
        SCOPED_TRACE(type->debug_name);
        engine::instance_destroy(engine::obj::obj_monster);
        for (const auto& other : engine::instances_of(engine::obj::obj_human))
            if (other->id() != human->id()) engine::instance_destroy(*other);

        // Nothing of the kind in sight: nothing, and nothing drawn.
        place(c.object, 160 + 1200, 160);
        auto [none, none_draws] = offer(type);
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(none_draws, 0);

        // A far one and a diagonal neighbour (cell (3, 3)); the neighbour is the only one with a positive weight.
        const engine::InstanceId far = place(c.object, 160 + 300, 160);
        const engine::InstanceId neighbour = place(c.object, 230, 230);
        auto [near_offer, near_draws] = offer(type);
        EXPECT_EQ(near_draws, 1);
        if (c.refuses_neighbour) {
            EXPECT_EQ(near_offer, nullptr);
        } else {
            ASSERT_NE(near_offer, nullptr);
            EXPECT_EQ(near_offer->type, type);
            EXPECT_EQ(target_of(*near_offer), neighbour);
        }

        // With the neighbour gone, the far one is drawn and taken.
        engine::instance_destroy(neighbour);
        auto [far_offer, far_draws] = offer(type);
        EXPECT_EQ(far_draws, 1);
        ASSERT_NE(far_offer, nullptr);
        EXPECT_EQ(far_offer->type, type);
        EXPECT_EQ(target_of(*far_offer), far);
    }
}

TEST_F(Initiate, AttacksTakeTheFirstInRangeInInstanceOrderWithoutDrawing) {
    // Monsters: the first in range wins even when a later one is nearer.
    monster_at(160 + 200, 160);
    const engine::InstanceId first_in_range = monster_at(160 + 80, 160)->id();
    monster_at(160 + 10, 160);
    auto [monster_attack, monster_draws] = offer(HAT_attack_monster);
    ASSERT_NE(monster_attack, nullptr);
    EXPECT_EQ(monster_attack->type, HAT_attack_monster);
    EXPECT_EQ(static_cast<const HA_AttackMonster&>(*monster_attack).target_monster, first_in_range);
    EXPECT_EQ(monster_draws, 0);

    // Humans: never the human itself, which comes first in instance order here.
    auto [lonely, lonely_draws] = offer(HAT_attack_human);
    EXPECT_EQ(lonely, nullptr);
    human_at(160 + 95, 160);
    const engine::InstanceId other = human_at(160, 160 + 90)->id();
    auto [human_attack, human_draws] = offer(HAT_attack_human);
    ASSERT_NE(human_attack, nullptr);
    EXPECT_EQ(human_attack->type, HAT_attack_human);
    EXPECT_EQ(static_cast<const HA_AttackHuman&>(*human_attack).target_human, other);
    EXPECT_EQ(lonely_draws + human_draws, 0);

    engine::instance_destroy(engine::obj::obj_monster);
    monster_at(160 + 91, 160);
    EXPECT_EQ(offer(HAT_attack_monster).first, nullptr);
}

TEST_F(Initiate, ExchangeOffersGoToTheFirstNeighbourAndAFullHumanSkipsFullOnes) {
    const auto far_hungry = human_at(160 + 200, 160);
    const auto full_neighbour = human_at(160 + 64, 160);
    const auto hungry_neighbour = human_at(160 - 64, 160 + 64);
    far_hungry->energy = 1;
    hungry_neighbour->energy = 5;
    struct Case {
        double own_energy;
        engine::InstanceId expected;
    };
    for (const Case c : {Case{10, hungry_neighbour->id()}, Case{12, hungry_neighbour->id()},
                         Case{9.5, full_neighbour->id()}}) {
        SCOPED_TRACE(c.own_energy);
        human->energy = c.own_energy;
        auto [action, draws] = offer(HAT_exchange_with_human);
        EXPECT_EQ(draws, 0);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->type, HAT_exchange_with_human);
        EXPECT_EQ(static_cast<const HA_ExchangeWithHuman&>(*action).target_human, c.expected);
    }
    human->energy = 10;
    hungry_neighbour->energy = 10;
    EXPECT_EQ(offer(HAT_exchange_with_human).first, nullptr);
    human->energy = 4;
    engine::instance_destroy(*full_neighbour);
    engine::instance_destroy(*hungry_neighbour);
    EXPECT_EQ(offer(HAT_exchange_with_human).first, nullptr);
}

TEST_F(Initiate, ExploreWaitsForNoOtherExplorationAndAlwaysOffersWhenFree) {
    human->exploration_range = 64;
    for (int k = 1; k <= 10; ++k) {
        auto [action, draws] = offer(HAT_explore, spread_seed(k));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->type, HAT_explore);
        EXPECT_EQ(draws, 1);
        const TerrainCell* cell = static_cast<const HA_Explore&>(*action).target_cell;
        ASSERT_NE(cell, nullptr);
        EXPECT_LE(std::abs(cell->cx - 2), 1);
        EXPECT_LE(std::abs(cell->cy - 2), 1);
    }

    // A negative range leaves no cell: the action comes all the same, without a target.
    human->exploration_range = -64;
    auto [idle, idle_draws] = offer(HAT_explore);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(static_cast<const HA_Explore&>(*idle).target_cell, nullptr);
    EXPECT_EQ(idle_draws, 0);

    // An exploration anywhere in the memory, even behind the current action, refuses another before any draw.
    human->exploration_range = 64;
    human->actions_in_memory = {std::make_shared<HA_AttackMonster>(monster_at(0, 0)->id()), idle};
    auto [refused, refused_draws] = offer(HAT_explore);
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(refused_draws, 0);
}

}  // namespace
}  // namespace qm
