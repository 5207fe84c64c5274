#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "creatures/terrain_path_finder.h"
#include "../world/world_support.h"

namespace qm {
namespace {

using Cells = std::vector<std::pair<int, int>>;

Cells cells_of(const std::vector<CellPathElement>& path) {
    Cells out;
    for (const auto& e : path) out.emplace_back(e.node->cx, e.node->cy);
    return out;
}

struct TieCase {
    const char* name;
    std::vector<std::string> rows;
    std::pair<int, int> from, to;
    Cells expected;
};

// Of several equally short paths the search returns the one its neighbour order (left, right, down, up) and the
// queue's earliest-entry-wins rule give.
TEST(TerrainPathFinder, TiesFollowNeighbourOrderAndQueueRules) {
    const std::vector<TieCase> cases = {
        // Right is listed before down, so the walk goes right first.
        {"down_right", {"....", "....", "....", "...."}, {1, 1}, {2, 2}, {{2, 1}, {2, 2}}},
        // Left is listed before up, so the walk goes left first.
        {"up_left", {"....", "....", "....", "...."}, {2, 2}, {1, 1}, {{1, 2}, {1, 1}}},
        // A straight corridor: the only shortest path.
        {"corridor", {"xxxxxx", "x....x", "xxxxxx"}, {1, 1}, {4, 1}, {{2, 1}, {3, 1}, {4, 1}}},
        // Around a wall: the detour starts upward since the goal lies above the wall's gap.
        {"detour",
         {".......", ".......", "..x....", "..x....", "......."},
         {1, 3},
         {3, 3},
         {{1, 2}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Terrain terrain = test::terrain_of(c.rows);
        TerrainPathFinder finder(terrain);
        std::vector<CellPathElement> path;
        ASSERT_TRUE(finder.find_path(terrain.cells[c.from.second][c.from.first],
                                     terrain.cells[c.to.second][c.to.first], path));
        EXPECT_EQ(cells_of(path), c.expected);
        // Each step starts where the one before ended; the first from the start cell, which is not an element.
        const TerrainCell* prev = &terrain.cells[c.from.second][c.from.first];
        for (const auto& e : path) {
            EXPECT_EQ(e.previous_node, prev);
            prev = e.node;
        }
    }
}

TEST(TerrainPathFinder, StartEqualToGoalGivesAnEmptyPath) {
    const Terrain terrain = test::terrain_of({"...", "...", "..."});
    TerrainPathFinder finder(terrain);
    std::vector<CellPathElement> path(3);
    // Also on the outer ring, where a cell has no neighbours.
    for (const auto& [cx, cy] : Cells{{1, 1}, {0, 0}}) {
        EXPECT_TRUE(finder.find_path(terrain.cells[cy][cx], terrain.cells[cy][cx], path));
        EXPECT_TRUE(path.empty());
    }
}

struct NoPathCase {
    const char* name;
    std::vector<std::string> rows;
    std::pair<int, int> from, to;
};

TEST(TerrainPathFinder, UnreachableGoalsGiveNoPath) {
    const std::vector<NoPathCase> cases = {
        {"walled_off", {".....", "..x..", ".x.x.", "..x..", "....."}, {1, 1}, {2, 2}},
        {"goal_is_a_hole", {".....", ".....", "..x..", ".....", "....."}, {1, 1}, {2, 2}},
        {"goal_is_a_rock", {".....", ".....", "..r..", ".....", "....."}, {1, 1}, {2, 2}},
        // Cells on the grid's edge have no neighbours, so nothing leads out of them.
        {"start_on_edge", {".....", ".....", ".....", ".....", "....."}, {0, 2}, {2, 2}},
        {"start_in_corner", {".....", ".....", ".....", ".....", "....."}, {4, 4}, {2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Terrain terrain = test::terrain_of(c.rows);
        TerrainPathFinder finder(terrain);
        std::vector<CellPathElement> path(2);
        EXPECT_FALSE(finder.find_path(terrain.cells[c.from.second][c.from.first],
                                      terrain.cells[c.to.second][c.to.first], path));
        EXPECT_TRUE(path.empty());
    }
}

// An edge cell can be reached (it is a neighbour of an inner cell) though nothing leads out of it.
TEST(TerrainPathFinder, EdgeCellsCanBeGoals) {
    const Terrain terrain = test::terrain_of({".....", ".....", "....."});
    TerrainPathFinder finder(terrain);
    std::vector<CellPathElement> path;
    ASSERT_TRUE(finder.find_path(terrain.cells[1][1], terrain.cells[0][3], path));
    EXPECT_EQ(cells_of(path), (Cells{{2, 1}, {3, 1}, {3, 0}}));
}

// A finder reused for many searches gives the same answers as fresh ones, whatever it searched before.
TEST(TerrainPathFinder, ReuseGivesTheSameAnswersAsAFreshFinder) {
    const Terrain terrain = test::terrain_of({"........", "..x.....", "..x.xx..", "....x...", "........"});
    TerrainPathFinder reused(terrain);
    std::vector<CellPathElement> a, b;
    for (int round = 0; round < 2; ++round) {
        for (int fy = 1; fy < 4; ++fy)
            for (int fx = 1; fx < 7; ++fx)
                for (int ty = 0; ty < 5; ++ty)
                    for (int tx = 0; tx < 8; ++tx) {
                        TerrainPathFinder fresh(terrain);
                        const bool ra = reused.find_path(terrain.cells[fy][fx], terrain.cells[ty][tx], a);
                        const bool rb = fresh.find_path(terrain.cells[fy][fx], terrain.cells[ty][tx], b);
                        ASSERT_EQ(ra, rb);
                        ASSERT_EQ(cells_of(a), cells_of(b));
                        if (ra && !a.empty()) {
                            EXPECT_EQ(a.back().node, &terrain.cells[ty][tx]);
                        }
                    }
    }
}

}  // namespace
}  // namespace qm
