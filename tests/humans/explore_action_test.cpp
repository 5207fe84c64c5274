/*
 * Tests HA_Explore, the action that walks a human to a given terrain cell, in an eight-by-eight
 * open trial. Ticked directly, it goes on while the human is outside the target, ends in the tick
 * that enters it, and never draws. A target of the own cell ends at once, and a null target keeps
 * the human still without ending. Through the trial's ticker, the human's own loop drops the
 * action on arrival, and equality compares the cell pointer.
 */
#include "humans/explore_action.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "actions_world.h"

namespace qm {
namespace {

using test::actions::centre;

struct ExploreAction : test::actions::ActionsWorld {
    void SetUp() override { make_trial(std::vector<std::string>(8, "........")); }
};

TEST_F(ExploreAction, EndsInTheTickThatEntersTheTargetCell) {
    auto h = human(centre(2), centre(2));
    // A cell other than the human's own, so arriving takes at least one tick.
    const TerrainCell* target = &Trial->terrain->cells[2][4];
    auto action = in_front(*h, std::make_shared<HA_Explore>(target));
    Rng rng(8);
    int ticks = 0;
    while (action->tick(*h, ticks, rng)) {
        ++ticks;
        // After every tick that went on, the human must not yet stand in the target.
        ASSERT_NE(Trial->terrain->cell_at_room(h->x, h->y), target);
        ASSERT_LT(ticks, 100) << "never arrived";
    }
    EXPECT_EQ(Trial->terrain->cell_at_room(h->x, h->y), target);
    EXPECT_GT(ticks, 0);
    // Walking draws nothing.
    EXPECT_EQ(rng.seed, 8);
}

TEST_F(ExploreAction, OwnCellEndsAtOnceAndNoCellKeepsTheHumanStill) {
    auto h = human(centre(3), centre(3));
    Rng rng(1);
    auto own = in_front(*h, std::make_shared<HA_Explore>(Trial->terrain->cell_at_room(h->x, h->y)));
    EXPECT_FALSE(own->tick(*h, 0, rng));
    h->actions_in_memory.clear();
    auto none = in_front(*h, std::make_shared<HA_Explore>(nullptr));
    for (int t = 0; t < 50; ++t) ASSERT_TRUE(none->tick(*h, t, rng));
    EXPECT_DOUBLE_EQ(h->x, centre(3));
    EXPECT_DOUBLE_EQ(h->y, centre(3));
}

TEST_F(ExploreAction, TheHumansOwnTickWalksItThereAndDropsTheActionOnArrival) {
    auto h = human(centre(2), centre(2));
    // An infinite timer never runs out within the loop, so only the explore action moves the
    // human.
    h->action_choose_timer = std::numeric_limits<double>::infinity();  // no choice interferes
    const TerrainCell* target = &Trial->terrain->cells[3][2];
    in_front(*h, std::make_shared<HA_Explore>(target));
    // Stops early once memory empties, with a cap of 100 ticks.
    for (int t = 0; t < 100 && !h->actions_in_memory.empty(); ++t) Trial->ticker.tick();
    EXPECT_TRUE(h->actions_in_memory.empty());
    EXPECT_EQ(Trial->terrain->cell_at_room(h->x, h->y), target);
}

TEST_F(ExploreAction, EqualityIsTheSameCellRecord) {
    const TerrainCell* a = &Trial->terrain->cells[1][1];
    const TerrainCell* b = &Trial->terrain->cells[1][2];
    EXPECT_TRUE(human_actions_equal(HA_Explore(a), HA_Explore(a)));
    EXPECT_FALSE(human_actions_equal(HA_Explore(a), HA_Explore(b)));
    // Two null targets are equal because the pointers match.
    EXPECT_TRUE(human_actions_equal(HA_Explore(nullptr), HA_Explore(nullptr)));
    EXPECT_FALSE(human_actions_equal(HA_Explore(a), HA_Explore(nullptr)));
    EXPECT_EQ(HA_Explore(a).debug_string(), "Explore");
}

}  // namespace
}  // namespace qm
