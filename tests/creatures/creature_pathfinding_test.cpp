#include "creatures/creature_pathfinding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creature_world.h"
#include "creatures/obj_monster.h"
#include "engine/instance_registry.h"

namespace qm {
namespace {

struct CreaturePathfindingTest : test::CreatureWorld {
    static std::vector<std::string> open_level() { return std::vector<std::string>(6, std::string(10, ' ')); }
};

// A creature's walk is forgotten when the creature goes, and a new trial starts with an empty store, so the
// store holds at most the walks of the creatures alive in the current trial.
TEST_F(CreaturePathfindingTest, TheStoreKeepsOnlyTheWalksOfLivingCreaturesOfTheCurrentTrial) {
    make_trial(open_level(), true);
    auto a = human(96, 96);
    auto b = human(96, 160);
    const TerrainCell* target = Trial->terrain->cell_at(6, 1);
    creature_approach(*a, target, 8);
    creature_approach(*b, target, 8);
    EXPECT_EQ(creature_path_store().size(), 2u);
    ASSERT_NE(creature_path_store().find(a->id()), nullptr);
    EXPECT_EQ(creature_path_store().find(a->id())->target, target);
    EXPECT_EQ(a->x, 104);

    b->energy = 0;
    tick();  // b dies at its tick
    EXPECT_FALSE(b->exists());
    EXPECT_EQ(creature_path_store().size(), 1u);
    EXPECT_EQ(creature_path_store().find(b->id()), nullptr);

    // The next trial's first walk starts from an empty store on its own terrain, even while old creatures linger.
    const auto old_id = a->id();
    make_trial(open_level(), true);
    auto c = human(96, 96);
    creature_approach(*c, Trial->terrain->cell_at(1, 4), 8);
    EXPECT_EQ(creature_path_store().size(), 1u);
    EXPECT_EQ(creature_path_store().find(old_id), nullptr);
    EXPECT_EQ(c->y, 104);
}

TEST_F(CreaturePathfindingTest, ALongRunOfTrialsKeepsTheStoreFlat) {
    for (int trial = 0; trial < 30; ++trial) {
        make_trial({"          ", " m m m m  ", "          ", "  f    f  ", "          "}, true, trial + 1);
        tick(50);
        EXPECT_LE(creature_path_store().size(), 4u);
    }
    engine::instance_destroy(engine::obj::obj_entity);
    EXPECT_EQ(creature_path_store().size(), 0u);
}

TEST_F(CreaturePathfindingTest, WalkingOutsideATrialIsRefused) {
    make_trial(open_level(), true);
    auto a = human(96, 96);
    Trial = nullptr;
    EXPECT_THROW(creature_approach(*a, nullptr, 1), engine::PlatformError);
}

// Same level, same seed: the same walks, fights and deaths.
TEST_F(CreaturePathfindingTest, TheSameSeedPlaysTheSameTrial) {
    const std::vector<std::string> level{"            ", " m   f   m  ", "   ss  r    ", " f    m  f  ", "            "};
    const auto play = [&](double seed) {
        make_trial(level, true, seed);
        std::vector<double> out;
        auto h = human(5 * 64 + 32, 2 * 64 + 32);
        h->_creature_initialize(30, 30);
        tick(400);
        out.push_back(h->energy);
        engine::with_instances(engine::obj::obj_monster, [&](engine::Instance& m) {
            out.push_back(m.x);
            out.push_back(m.y);
            out.push_back(static_cast<obj_monster&>(m).energy);
        });
        return out;
    };
    const std::vector<double> first = play(7);
    EXPECT_EQ(play(7), first);
    EXPECT_NE(play(8), first);
}

}  // namespace
}  // namespace qm
