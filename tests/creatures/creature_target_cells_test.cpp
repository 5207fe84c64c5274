#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "creatures/creature_target_cells.h"
#include "../world/world_support.h"

namespace qm {
namespace {

std::vector<std::string> open_rows(int width, int height) {
    return std::vector<std::string>(height, std::string(width, '.'));
}

struct Cell {
    int cx, cy;
};

// The approach cell beside target (5, 5) for creatures around it: the nearest top-left corner wins, ties go
// to the earlier neighbour in the order left, up-left, right, down-right, down, down-left, up, up-right.
TEST(AdjacentTargetCell, NearestNeighbourWithTiesToTheEarlierDirection) {
    const Terrain t = test::terrain_of(open_rows(12, 12));
    const TerrainCell& target = t.cells[5][5];
    struct Case {
        const char* what;
        double x, y;
        Cell expected;
    } cases[] = {
        {"straight left: left ties down-left", 224, 352, {4, 5}},
        {"straight below: down-right ties down", 352, 544, {6, 6}},
        {"straight above: up ties up-right", 352, 160, {5, 4}},
        {"straight right: right ties down-right", 544, 352, {6, 5}},
        {"below left: down-left alone", 224, 480, {4, 6}},
        {"on the target: right, down-right, down tie", 352, 352, {6, 5}},
        {"far up-left", 10, 10, {4, 4}},
        {"far up-right", 700, 10, {6, 4}},
        // Down-left nearer by less than the tolerance does not replace left; by more, it does.
        {"down-left nearer within the tolerance", 224, 352.000003, {4, 5}},
        {"down-left nearer beyond the tolerance", 224, 352.0001, {4, 6}},
    };
    for (const Case& c : cases) {
        const TerrainCell* got = creature_find_pathfinding_adjacent_target_cell(t, c.x, c.y, target);
        ASSERT_NE(got, nullptr) << c.what;
        EXPECT_EQ(got, &t.cells[c.expected.cy][c.expected.cx])
            << c.what << ": got (" << got->cx << ", " << got->cy << ")";
    }
}

// A target on the outer ring comes back unchanged; walkability is not looked at, so a hole beside the target
// nearest to the creature is chosen.
TEST(AdjacentTargetCell, OuterRingUnchangedAndObstaclesNotAvoided) {
    const Terrain t = test::terrain_of({
        "......",
        "......",
        ".x....",
        "......",
        "......",
    });
    const Cell ring[] = {{0, 2}, {5, 2}, {3, 0}, {3, 4}, {0, 0}, {5, 4}};
    for (const Cell& c : ring) {
        EXPECT_EQ(creature_find_pathfinding_adjacent_target_cell(t, 100, 100, t.cells[c.cy][c.cx]),
                  &t.cells[c.cy][c.cx])
            << c.cx << ", " << c.cy;
    }
    // Target (2, 2) with a hole at (1, 2) straight left: the creature coming from the left gets the hole.
    const TerrainCell* got = creature_find_pathfinding_adjacent_target_cell(t, 32, 160, t.cells[2][2]);
    EXPECT_EQ(got, &t.cells[2][1]);
    EXPECT_FALSE(got->is_traversable);
}

// The flight cell for a creature in cell (10, 10): the walkable cell of its 9 by 9 block farthest (in cells)
// from the avoided cell, ties to the lower column, then the lower row.
TEST(AvoidingTargetCell, FarthestWalkableCellOfTheBlock) {
    const double cx = 10 * 64 + 32, cy = 10 * 64 + 32;
    struct Case {
        const char* what;
        std::vector<Cell> blocked;
        double ax, ay;
        Cell expected;
    } cases[] = {
        {"avoided in the same cell: first corner", {}, cx, cy, {6, 6}},
        {"avoided at another point of the same cell", {}, 10 * 64 + 1, 10 * 64 + 63, {6, 6}},
        {"avoided two cells right", {}, 12 * 64 + 5, 10 * 64 + 5, {6, 6}},
        {"avoided up-left: the single farthest corner", {}, 8 * 64 + 40, 8 * 64 + 40, {14, 14}},
        {"first corner is a rock: next tied corner", {{6, 6}}, cx, cy, {6, 14}},
        {"both left corners blocked", {{6, 6}, {6, 14}}, cx, cy, {14, 6}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = open_rows(20, 20);
        for (const Cell& b : c.blocked) rows[b.cy][b.cx] = 'r';
        const Terrain t = test::terrain_of(rows);
        const TerrainCell* got = creature_find_pathfinding_avoiding_target_cell(t, cx, cy, c.ax, c.ay);
        ASSERT_NE(got, nullptr) << c.what;
        EXPECT_EQ(got, &t.cells[c.expected.cy][c.expected.cx])
            << c.what << ": got (" << got->cx << ", " << got->cy << ")";
    }
}

// Near the edge, candidates outside the grid are skipped; with no walkable candidate at all the creature keeps
// its own cell, and a creature off the grid gets no cell.
TEST(AvoidingTargetCell, EdgesAndBlockedSurroundings) {
    const Terrain open = test::terrain_of(open_rows(20, 20));
    EXPECT_EQ(creature_find_pathfinding_avoiding_target_cell(open, 1 * 64 + 32, 10 * 64 + 32, 3 * 64 + 32,
                                                             10 * 64 + 32),
              &open.cells[6][0]);

    const Terrain walled = test::terrain_of({
        "xxxxxx",
        "xrrrrx",
        "xr.rrx",
        "xrrrrx",
    });
    EXPECT_EQ(creature_find_pathfinding_avoiding_target_cell(walled, 2 * 64 + 10, 2 * 64 + 10, 0, 0),
              &walled.cells[2][2]);

    const Terrain tiny = test::terrain_of({"x"});
    EXPECT_EQ(creature_find_pathfinding_avoiding_target_cell(tiny, -500, -500, 0, 0), nullptr);
    // Off the grid in cell (-1, 0), fleeing cell (5, 0): the grid cells of its block still count.
    EXPECT_EQ(creature_find_pathfinding_avoiding_target_cell(open, -64 + 32, 32, 5 * 64, 0), &open.cells[4][0]);
}

TEST(TargetCells, TheInstanceFormsNeedATrial) {
    const Terrain t = test::terrain_of(open_rows(5, 5));
    engine::Instance creature;
    EXPECT_THROW(creature_find_pathfinding_adjacent_target_cell(creature, t.cells[2][2]), std::logic_error);
    EXPECT_THROW(creature_find_pathfinding_avoiding_target_cell(creature, 0, 0), std::logic_error);
}

}  // namespace
}  // namespace qm
