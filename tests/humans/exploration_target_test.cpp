/*
 * Tests human_find_exploration_pathfinding_target, which picks one walkable cell near the human by
 * a single draw over its candidates. Terrains come from character rows where '.' is walkable and
 * 'r' and 'x' are not. reachable_cells samples 200 evenly spaced fractions to collect every cell
 * the finder can return. The tests pin the candidate shape, the column-major order the draw
 * indexes, that no candidates means a null result without a draw, and that one call's candidates
 * do not show up in the next.
 */
#include "humans/exploration_target.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../world/world_support.h"
#include "actions_support.h"

namespace qm {
namespace {

using Cells = std::set<std::pair<int, int>>;

// Cells are 64 pixels wide, so cell 3 is centred at 3 * 64 + 32 = 224.
double centre_of(int c) { return c * 64 + 32; }

// Every cell the finder can return for a human at the centre of cell (hx, hy): one call per possible index.
Cells reachable_cells(const Terrain& terrain, int hx, int hy, double range) {
    Cells cells;
    for (int k = 0; k < 200; ++k) {
        // (k + 0.5) / 200 spreads the fractions evenly without reaching 0 or 1, so every index of
        // a list shorter than 200 is drawn.
        Rng rng = test::rng_next_fraction((k + 0.5) / 200.0);
        const TerrainCell* cell = human_find_exploration_pathfinding_target(terrain, centre_of(hx), centre_of(hy),
                                                                            range, rng);
        if (cell != nullptr) cells.insert({cell->cx, cell->cy});
    }
    return cells;
}

TEST(ExplorationTarget, CandidatesFollowRangeBoxAndWalkability) {
    const Terrain open = test::terrain_of({".......", ".......", ".......", ".......", ".......", "......."});
    const Terrain rocky = test::terrain_of({".......", "..r....", "...x...", ".......", ".......", "......."});
    struct Case {
        std::string name;
        const Terrain* terrain;
        int hx, hy;
        double range;
        Cells expected;
    };
    // The expected sets agree with keeping cells whose centre lies within range of the human's
    // centre: a corner at about 90.5 pixels is out for 64 but in for 128, and (1, 2) at about 143
    // is out for 128.
    const std::vector<Case> cases = {
        {"range under one cell: own cell only", &open, 3, 3, 63.9, {{3, 3}}},
        {"range 0: own cell only", &open, 3, 3, 0, {{3, 3}}},
        {"one cell: the plus, no corners", &open, 3, 3, 64, {{3, 3}, {2, 3}, {4, 3}, {3, 2}, {3, 4}}},
        {"two cells: straight lines in, far corners out", &open, 3, 3, 128,
         {{1, 3}, {2, 2}, {2, 3}, {2, 4}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {4, 2}, {4, 3}, {4, 4}, {5, 3}}},
        {"clamped at the corner", &open, 0, 0, 128, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}}},
        {"rock and hole are never candidates", &rocky, 2, 2, 64, {{2, 2}, {1, 2}, {2, 3}}},
        {"own cell blocked", &rocky, 3, 2, 64, {{2, 2}, {4, 2}, {3, 1}, {3, 3}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reachable_cells(*c.terrain, c.hx, c.hy, c.range), c.expected) << c.name;
    }
}

TEST(ExplorationTarget, DrawsOnceOverColumnMajorCandidates) {
    const Terrain terrain = test::terrain_of({"....", "....", "....", "...."});
    // Range one cell around (1, 1): candidates in order (0,1) (1,0) (1,1) (1,2) (2,1).
    const std::vector<std::pair<int, int>> order = {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}};
    for (std::size_t i = 0; i < order.size(); ++i) {
        // A fraction in the middle of the i-th fifth selects index i of the five candidates.
        Rng rng = test::rng_next_fraction((i + 0.5) / order.size());
        Rng reference = rng;
        const TerrainCell* cell = human_find_exploration_pathfinding_target(terrain, centre_of(1), centre_of(1), 64,
                                                                            rng);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(std::make_pair(cell->cx, cell->cy), order[i]) << "index " << i;
        // reference takes exactly one draw, so equal seeds show the finder took one too.
        reference.rng_random(1);
        EXPECT_EQ(rng.seed, reference.seed) << "exactly one draw";
    }
}

TEST(ExplorationTarget, NoCandidateMeansNoDraw) {
    const Terrain terrain = test::terrain_of({"xxx", "xxx", "xxx"});
    const Terrain open = test::terrain_of({"...", "...", "..."});
    Rng rng(1234);
    // A fully blocked grid and negative ranges all leave no candidate, and seed 1234 unchanged
    // shows none of the three calls drew.
    EXPECT_EQ(human_find_exploration_pathfinding_target(terrain, centre_of(1), centre_of(1), 200, rng), nullptr);
    EXPECT_EQ(human_find_exploration_pathfinding_target(open, centre_of(1), centre_of(1), -1, rng), nullptr);
    EXPECT_EQ(human_find_exploration_pathfinding_target(open, centre_of(1), centre_of(1), -64, rng), nullptr);
    EXPECT_EQ(rng.seed, 1234);
}

TEST(ExplorationTarget, SmallerCallNeverReturnsLeftoverCandidates) {
    const Terrain terrain = test::terrain_of({".......", ".......", ".......", ".......", ".......", "......."});
    Rng wide = test::rng_next_fraction(0.99);
    // Fraction 0.99 picks the last of 13 candidates in column-major order, which is in the largest
    // column, (5, 3).
    const TerrainCell* far = human_find_exploration_pathfinding_target(terrain, centre_of(3), centre_of(3), 128, wide);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(std::make_pair(far->cx, far->cy), std::make_pair(5, 3));
    // The last index of a later one-candidate call is its own cell, not the earlier call's entries behind it.
    Rng narrow = test::rng_next_fraction(0.99);
    // Range 0 at (0, 5) has a single candidate; leftover entries from the earlier call would sit
    // at higher indexes and be picked by 0.99.
    const TerrainCell* own = human_find_exploration_pathfinding_target(terrain, centre_of(0), centre_of(5), 0, narrow);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(std::make_pair(own->cx, own->cy), std::make_pair(0, 5));
}

}  // namespace
}  // namespace qm
