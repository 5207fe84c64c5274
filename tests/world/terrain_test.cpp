/*
 * Tests the terrain grid: finding a cell by cell coordinates and by room position at 64 room units
 * per cell, and room_cell's clamping of far and non-finite coordinates. It also checks a cell's
 * room square and ground-tile rule and the distance between cells. Last comes the line-of-sight
 * check, which reports rocks or holes between two cells either as a flag or as a list in the order
 * they are met.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "world/terrain.h"
#include "world_support.h"

namespace qm {
namespace {

using test::terrain_of;

// A default terrain has no rows, so both lookups find nothing and return null.
TEST(Terrain, NewTerrainHasNoCells) {
    const Terrain terrain;
    EXPECT_EQ(terrain.cell_at(0, 0), nullptr);
    EXPECT_EQ(terrain.cell_at_room(0, 0), nullptr);
}

TEST(Terrain, CellLookUpByCellAndByRoomPoint) {
    const Terrain terrain = terrain_of({"   ", "   "});  // 3 columns, 2 rows
    struct Case {
        double x, y;
        int cx, cy;  // -1: outside
    };
    // With 64 units per cell, 63.9 is still cell 0 and 64 starts cell 1. The point 191.9, 127.9 is
    // the last cell (2, 1) of this 3x2 grid, while 192, 128 and negative coordinates fall outside.
    const std::vector<Case> by_room = {
        {0, 0, 0, 0},       {63.9, 63.9, 0, 0}, {64, 0, 1, 0},    {191.9, 127.9, 2, 1},
        {-0.5, 10, -1, -1}, {192, 0, -1, -1},   {0, 128, -1, -1}, {10, -64, -1, -1},
    };
    for (const Case& c : by_room) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const TerrainCell* cell = terrain.cell_at_room(c.x, c.y);
        if (c.cx < 0) {
            EXPECT_EQ(cell, nullptr);
        } else {
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->cx, c.cx);
            EXPECT_EQ(cell->cy, c.cy);
        }
    }
    // cell_at takes cell units and drops the fraction: 2.7 is column 2, and 3 is past the last
    // column.
    EXPECT_EQ(terrain.cell_at(2.7, 0)->cx, 2);
    EXPECT_EQ(terrain.cell_at(3, 0), nullptr);
    EXPECT_EQ(terrain.cell_at(0, 2), nullptr);
    EXPECT_EQ(terrain.cell_at(-1, 0), nullptr);
    // Within the comparison tolerance of a bound counts as on it.
    EXPECT_EQ(terrain.cell_at(-0.000001, 0)->cx, 0);
    // 2.999999 is within the tolerance of 3, the bound just past the last column, so it counts as
    // outside.
    EXPECT_EQ(terrain.cell_at(2.999999, 0), nullptr);
}

// A room coordinate's cell, also for positions an absurd speed reaches: held far off the grid, with room to add
// a grid's size without overflow.
TEST(Terrain, RoomCellOfAnyPosition) {
    const struct {
        double coordinate;
        int cell;
    } cases[] = {{0, 0},           {63.9, 0},     {64, 1},     {-0.5, -1},  {-64, -1},   {-64.5, -2},
                 {-9.2e18, -kFarthestCell},       {9.2e18, kFarthestCell},  {1e308, kFarthestCell},
                 {std::nan(""), -kFarthestCell}, {-1.0 / 0.0, -kFarthestCell}};
    // Negative coordinates round down, not towards zero: -0.5 and -64 are cell -1, and -64.5 is
    // -2. NaN and minus infinity give -kFarthestCell, and huge positive values give
    // +kFarthestCell.
    for (const auto& c : cases) EXPECT_EQ(room_cell(c.coordinate), c.cell) << c.coordinate;
    EXPECT_LT(kFarthestCell, std::numeric_limits<int>::max() / 2);
}

TEST(Terrain, CellSquaresAndGround) {
    // The room square spans 64 units per cell, so cell (2, 3) covers x 128..192 and y 192..256. A
    // ground tile is wanted when the third constructor argument is true or the cell is a rock.
    const TerrainCell cell(2, 3, true);
    EXPECT_EQ(cell.room_rect.x1, 128);
    EXPECT_EQ(cell.room_rect.y1, 192);
    EXPECT_EQ(cell.room_rect.x2, 192);
    EXPECT_EQ(cell.room_rect.y2, 256);
    EXPECT_FALSE(cell.is_sand);
    EXPECT_FALSE(cell.is_rock);
    EXPECT_TRUE(cell.should_have_ground_tile());
    TerrainCell rock(0, 0, false);
    EXPECT_FALSE(rock.should_have_ground_tile());  // a hole, or a rock of an auto-run
    rock.is_rock = true;
    EXPECT_TRUE(rock.should_have_ground_tile());
}

TEST(Terrain, Distances) {
    const TerrainCell a(0, 0, true), b(3, 4, true);
    EXPECT_DOUBLE_EQ(euclidean_distance_between_terrain_cells(a, b), 5);
    EXPECT_DOUBLE_EQ(euclidean_distance_between_terrain_cells(b, a), 5);
    EXPECT_DOUBLE_EQ(euclidean_distance_between_terrain_cells(b, b), 0);
}

// One line-of-sight case: level rows in terrain_of's characters, the two end cells by column and
// row, and whether anything blocks the line.
struct SightCase {
    const char* what;
    std::vector<std::string> rows;
    int from_cx, from_cy, to_cx, to_cy;
    bool blocked;
};

TEST(Terrain, LineOfSight) {
    // Rocks and holes block, also when they are an end cell, but a cell looking at itself is not
    // blocked even when it is a rock. A diagonal step is blocked by either of the two cells it
    // passes between, and sand does not block.
    const std::vector<SightCase> cases = {
        {"a cell to itself", {"r  "}, 0, 0, 0, 0, false},
        {"a rock cell to itself", {"r  "}, 0, 0, 0, 0, false},
        {"rock between", {" r ", "   "}, 0, 0, 2, 0, true},
        {"hole between", {" x ", "   "}, 0, 0, 2, 0, true},
        {"rock outside the box", {"   ", " r "}, 0, 0, 2, 0, false},
        {"diagonal with the right side blocked", {" r", "  "}, 0, 0, 1, 1, true},
        {"diagonal with the lower side blocked", {"  ", "x "}, 0, 0, 1, 1, true},
        {"diagonal, open", {"  ", "  "}, 0, 0, 1, 1, false},
        {"towards a rock end cell", {" r"}, 0, 0, 1, 0, true},
        {"from a rock end cell", {"r "}, 0, 0, 1, 0, true},
        {"corner touch counts", {"r  ", "   ", "   "}, 0, 2, 2, 0, true},
        {"sand never blocks", {"sss", "sss"}, 0, 0, 2, 1, false},
        {"far and clear", {"     ", "  x  ", "     "}, 0, 0, 4, 0, false},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Terrain terrain = terrain_of(c.rows);
        const TerrainCell& from = terrain.cells[c.from_cy][c.from_cx];
        const TerrainCell& to = terrain.cells[c.to_cy][c.to_cx];
        EXPECT_EQ(terrain_cells_colliding_between_cells(terrain, from, to), c.blocked);
        std::vector<const TerrainCell*> out;
        // The list form returns how many cells block, so a count above 0 must agree with the
        // boolean form.
        EXPECT_EQ(terrain_cells_colliding_between_cells(terrain, from, to, out) > 0, c.blocked);
    }
}

TEST(Terrain, LineOfSightListsBlockingCellsInVisitingOrder) {
    // From (0, 0) to (3, 1) the line meets rocks at (1, 0), (1, 1) and (2, 1) in that order, and
    // the empty out vector grows to hold exactly those three.
    const Terrain terrain = terrain_of({" r  ", " rr "});
    const TerrainCell& from = terrain.cells[0][0];
    const TerrainCell& to = terrain.cells[1][3];
    std::vector<const TerrainCell*> out;
    ASSERT_EQ(terrain_cells_colliding_between_cells(terrain, from, to, out), 3);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], &terrain.cells[0][1]);
    EXPECT_EQ(out[1], &terrain.cells[1][1]);
    EXPECT_EQ(out[2], &terrain.cells[1][2]);

    // Earlier entries are overwritten from index 0; later ones stay.
    const TerrainCell sentinel(9, 9, true);
    std::vector<const TerrainCell*> longer(5, &sentinel);
    ASSERT_EQ(terrain_cells_colliding_between_cells(terrain, from, to, longer), 3);
    ASSERT_EQ(longer.size(), 5u);
    EXPECT_EQ(longer[2], &terrain.cells[1][2]);
    EXPECT_EQ(longer[3], &sentinel);
    EXPECT_EQ(longer[4], &sentinel);

    std::vector<const TerrainCell*> none;
    // A cell to itself reports 0 and leaves an empty vector empty.
    EXPECT_EQ(terrain_cells_colliding_between_cells(terrain, from, terrain.cells[0][0], none), 0);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace qm
