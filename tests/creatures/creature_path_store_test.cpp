#include <gtest/gtest.h>

#include "creatures/creature_path_store.h"
#include "../world/world_support.h"

namespace qm {
namespace {

// Walking toward a fixed target plans once, reaches every cell centre, then stays put; a new target re-plans.
TEST(CreatureApproach, PlansOnlyWhenTheTargetCellChanges) {
    const Terrain t = test::terrain_of({".......", ".......", "......."});
    TerrainPathFinder finder(t);
    CreaturePathStore store;
    double x = 96, y = 96;  // centre of (1,1)
    const TerrainCell* target = &t.cells[1][5];
    creature_approach(store, finder, 7, x, y, target, 16);
    ASSERT_NE(store.find(7), nullptr);
    EXPECT_EQ(store.find(7)->path.size(), 2u);  // (2,1) then (5,1) after pruning
    const int steps_after_plan = finder.finder().num_steps_performed();
    for (int tick = 0; tick < 40; ++tick) creature_approach(store, finder, 7, x, y, target, 16);
    EXPECT_EQ(finder.finder().num_steps_performed(), steps_after_plan);  // no second search
    EXPECT_EQ(x, 5 * 64 + 32);
    EXPECT_EQ(y, 96);
    EXPECT_TRUE(store.find(7)->path.empty());

    // An equal-looking cell of another terrain is a different target and plans again.
    const Terrain other = test::terrain_of({".......", ".......", "......."});
    creature_approach(store, finder, 7, x, y, &other.cells[1][5], 16);
    EXPECT_EQ(store.find(7)->target, &other.cells[1][5]);
    // No target: empty path, no move.
    creature_approach(store, finder, 7, x, y, nullptr, 16);
    EXPECT_TRUE(store.find(7)->path.empty());
    EXPECT_EQ(x, 5 * 64 + 32);
    // An unreachable target leaves the creature standing.
    const Terrain walled = test::terrain_of({".......", "...x...", "......."});
    TerrainPathFinder walled_finder(walled);
    double wx = 96, wy = 96;
    creature_approach(store, walled_finder, 8, wx, wy, &walled.cells[1][3], 16);
    EXPECT_EQ(wx, 96);
    EXPECT_TRUE(store.find(8)->path.empty());
    store.forget(7);
    EXPECT_EQ(store.find(7), nullptr);
    EXPECT_EQ(store.size(), 1u);
}

}  // namespace
}  // namespace qm
