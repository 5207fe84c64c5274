#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "creatures/creature_path.h"
#include "engine/maths.h"
#include "../world/world_support.h"

namespace qm {
namespace {

using Cells = std::vector<std::pair<int, int>>;

Cells cells_of(const std::vector<CellPathElement>& path) {
    Cells out;
    for (const auto& e : path) out.emplace_back(e.node->cx, e.node->cy);
    return out;
}

double centre(int c) { return c * 64 + 32; }

TEST(CreaturePath, PlanningPrunesCellsReachableAlongAClearLine) {
    // A clear straight corridor c1..c4 keeps c1 and c4.
    const Terrain open = test::terrain_of({".......", ".......", "......."});
    TerrainPathFinder finder(open);
    EXPECT_EQ(cells_of(creature_find_path(finder, centre(1), centre(1), 5 * 64, 64)), (Cells{{2, 1}, {5, 1}}));
    // One- and two-element paths stay whole; the target cell itself gives an empty path, even off-centre.
    EXPECT_EQ(cells_of(creature_find_path(finder, centre(1), centre(1), 2 * 64, 64)), (Cells{{2, 1}}));
    EXPECT_EQ(cells_of(creature_find_path(finder, centre(1), centre(1), 3 * 64, 64)), (Cells{{2, 1}, {3, 1}}));
    EXPECT_TRUE(creature_find_path(finder, 70, 100, 64, 64).empty());
    // A hole target, or a point outside the grid, has no path.
    const Terrain holed = test::terrain_of({".....", "...x.", "....."});
    TerrainPathFinder holed_finder(holed);
    EXPECT_TRUE(creature_find_path(holed_finder, centre(1), centre(1), 3 * 64, 64).empty());
    EXPECT_TRUE(creature_find_path(holed_finder, centre(1), centre(1), 9 * 64, 64).empty());
}

TEST(CreaturePath, PruningCountsClearLinesNotTheFarthestOne) {
    // From e0 = (1,1) the lines to e2 and e4 are clear but the one to e3 is blocked by the hole at (2,3):
    // two elements after e0 go (e1, e2), so e3 follows e0.
    const Terrain t = test::terrain_of({"......", "......", "......", "..x...", "......", "......"});
    auto at = [&](int cx, int cy) { return &t.cells[cy][cx]; };
    ASSERT_FALSE(terrain_cells_colliding_between_cells(t, *at(1, 1), *at(1, 3)));
    ASSERT_TRUE(terrain_cells_colliding_between_cells(t, *at(1, 1), *at(2, 4)));
    ASSERT_FALSE(terrain_cells_colliding_between_cells(t, *at(1, 1), *at(1, 4)));
    std::vector<CellPathElement> path;
    for (const auto& [cx, cy] : Cells{{1, 1}, {1, 2}, {1, 3}, {2, 4}, {1, 4}}) path.push_back({at(cx, cy), nullptr, 0});
    prune_creature_path(t, path);
    EXPECT_EQ(cells_of(path).front(), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(cells_of(path)[1], (std::pair<int, int>{2, 4}));
}

struct FollowCase {
    const char* name;
    double x, y, speed;
    double want_x, want_y;
    std::size_t left;
};

TEST(CreaturePath, FollowingMovesAtSpeedAndLandsOnCentres) {
    const Terrain t = test::terrain_of({"....", "....", "...."});
    // First cell (2,1): centre (160, 96); then (3,1).
    const std::vector<FollowCase> cases = {
        {"exactly_speed_snaps", 150, 96, 10, 160, 96, 1},
        {"within_epsilon_snaps", 150.000005, 96, 9.99999, 160, 96, 1},
        {"speed_beyond_centre_snaps_without_carrying_over", 100, 96, 500, 160, 96, 1},
        {"just_above_speed_steps", 149.9, 96, 10, 159.9, 96, 2},
        {"straight_down", 160, 36, 4, 160, 40, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CellPathElement> path = {{&t.cells[1][2], nullptr, 0}, {&t.cells[1][3], nullptr, 0}};
        double x = c.x, y = c.y;
        creature_follow_path(x, y, path, c.speed);
        EXPECT_NEAR(x, c.want_x, 1e-4);
        EXPECT_NEAR(y, c.want_y, 1e-4);
        EXPECT_EQ(path.size(), c.left);
    }
    // A diagonal step uses the single-precision direction functions.
    std::vector<CellPathElement> path = {{&t.cells[1][2], nullptr, 0}};
    double x = 100, y = 50;
    const double dir = engine::point_direction(100, 50, 160, 96);
    creature_follow_path(x, y, path, 3);
    EXPECT_EQ(x, 100 + engine::lengthdir_x(3, dir));
    EXPECT_EQ(y, 50 + engine::lengthdir_y(3, dir));
    // An empty path leaves the creature where it is.
    path.clear();
    creature_follow_path(x, y, path, 3);
    EXPECT_EQ(x, 100 + engine::lengthdir_x(3, dir));
}

}  // namespace
}  // namespace qm
