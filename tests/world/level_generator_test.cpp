#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "world/level_cell_type.h"
#include "world/level_generator.h"
#include "world_support.h"

namespace qm {
namespace {

using test::rows_of;

// Seeds far apart: neighbouring seeds give nearly the same first draws.
double spread_seed(int i) { return static_cast<double>((static_cast<uint64_t>(i) * 2654435761u) % 4294967296u); }

class LevelGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { test::ensure_world_types(); }
};

TEST_F(LevelGeneratorTest, SameSeedSameLevelAndSameGeneratorState) {
    Rng a(2024), b(2024);
    const auto la = generate_level(20, 12, 3, 2, 2, 8, a);
    const auto lb = generate_level(20, 12, 3, 2, 2, 8, b);
    ASSERT_TRUE(la && lb);
    EXPECT_EQ(rows_of(*la), rows_of(*lb));
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_FALSE(la->name.has_value());
    // The generator goes on where it stopped: the next level differs.
    const auto next = generate_level(20, 12, 3, 2, 2, 8, a);
    ASSERT_TRUE(next);
    EXPECT_NE(rows_of(*next), rows_of(*la));
}

// Checks what every generated level must satisfy and returns the number of cells of each kind.
void check_level_shape(const Level& level, int width, int height, int monsters, int food, int humans, int sand) {
    ASSERT_EQ(level.width, width);
    ASSERT_EQ(level.height, height);
    EXPECT_EQ(level_get_num_cells_of_type(level, LCT_player), 1);
    const int free_cells = level_get_num_cells_of_type(level, LCT_empty);
    const int m = level_get_num_cells_of_type(level, LCT_monster);
    const int f = level_get_num_cells_of_type(level, LCT_food);
    const int h = level_get_num_cells_of_type(level, LCT_human_random);
    EXPECT_LE(m, monsters);
    EXPECT_LE(f, food);
    EXPECT_LE(h, humans);
    // Things are left out only when no free cell was left for them.
    if (free_cells > 0) {
        EXPECT_EQ(m, monsters);
        EXPECT_EQ(f, food);
        EXPECT_EQ(h, humans);
    }
    EXPECT_LE(level_get_num_cells_of_type(level, LCT_sand), std::max(sand - 1, 0));
    for (int d = 0; d <= 9; ++d)
        EXPECT_EQ(level_get_num_cells_of_type(level, all_typed_human_ai_level_cell_types[d]), 0);
    // Outside the disc only holes; the player near the centre.
    const double centre_x = width / 2.0, centre_y = height / 2.0, radius = std::max(width, height) / 2.0 - 1;
    for (const auto& row : level.cells)
        for (const auto& cell : row) {
            const double d = std::hypot(cell.cx - centre_x, cell.cy - centre_y);
            if (d >= radius + 0.00001) {
                EXPECT_EQ(cell.type, LCT_hole) << cell.cx << "," << cell.cy;
            }
            if (d < radius - 0.00001) {
                EXPECT_NE(cell.type, LCT_hole) << cell.cx << "," << cell.cy;
            }
        }
}

TEST_F(LevelGeneratorTest, ManySeedsGiveWellFormedLevels) {
    struct Ask {
        int width, height, monsters, food, humans, sand;
    };
    const std::vector<Ask> asks = {{20, 12, 3, 2, 2, 8}, {12, 12, 1, 1, 0, 0}, {30, 10, 4, 4, 3, 20},
                                   {9, 14, 0, 2, 1, 2},  {40, 40, 10, 8, 6, 60}};
    for (const Ask& ask : asks) {
        for (int i = 1; i <= 40; ++i) {
            SCOPED_TRACE(std::to_string(ask.width) + "x" + std::to_string(ask.height) + " seed " + std::to_string(i));
            Rng rng(spread_seed(i));
            const auto level =
                generate_level(ask.width, ask.height, ask.monsters, ask.food, ask.humans, ask.sand, rng);
            ASSERT_TRUE(level.has_value());
            check_level_shape(*level, ask.width, ask.height, ask.monsters, ask.food, ask.humans, ask.sand);
        }
    }
}

TEST_F(LevelGeneratorTest, OpenGroundIsOneRegion) {
    for (int seed = 100; seed < 130; ++seed) {
        Rng rng(spread_seed(seed));
        auto level = generate_level(24, 16, 2, 2, 2, 10, rng);
        ASSERT_TRUE(level);
        // Every traversable cell is reachable from every other through side neighbours.
        EXPECT_TRUE(_levgen_check_terrain_validity(level->cells, level->width, level->height)) << seed;
    }
}

TEST_F(LevelGeneratorTest, TooSmallGivesNothingAfterAllAttempts) {
    for (const auto& size : std::vector<std::pair<int, int>>{{2, 2}, {2, 10}, {0, 0}, {-3, 5}}) {
        Rng rng(11), counted(11);
        EXPECT_FALSE(generate_level(size.first, size.second, 1, 1, 1, 1, rng).has_value());
        for (int i = 0; i < level_generator_attempts * 32; ++i) counted.rng_random(1);
        EXPECT_EQ(rng.seed, counted.seed);  // 32 draws per attempt
    }
}

TEST_F(LevelGeneratorTest, SandMakesOneFewerThanAsked) {
    // An open 8 x 8 room of empty cells (one region of 36 cells inside the border).
    for (const auto& [asked, made] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {10, 9}, {99, 35}}) {
        LevelGrid cells = _levgen_create_level_base(8, 8);
        Rng rng(3);
        ASSERT_TRUE(_levgen_generate_sand(cells, 8, 8, asked, rng));
        int sand = 0;
        for (const auto& row : cells)
            for (const auto& cell : row) sand += cell.type == LCT_sand;
        EXPECT_EQ(sand, made) << asked;
    }
}

TEST_F(LevelGeneratorTest, SandThatCannotSpreadEndsInsteadOfHanging) {
    // Two rooms split by a wall: cells 1-2 and cells 4-7 of the middle row, 6 empty cells. Asking for 6 means 5
    // sand cells; when all three seeds land in the larger room, the smaller one can never be reached.
    LevelGrid cells = _levgen_create_level_base(9, 3);
    cells[1][3].type = LCT_hole;
    int finished = 0, stuck = 0;
    for (int i = 0; i < 40; ++i) {
        LevelGrid grid = cells;
        Rng rng(spread_seed(i));
        const bool done = _levgen_generate_sand(grid, 9, 3, 6, rng);
        int sand = 0;
        for (const auto& row : grid)
            for (const auto& cell : row) sand += cell.type == LCT_sand;
        if (done) {
            ++finished;
            EXPECT_EQ(sand, 5);
        } else {
            ++stuck;
            EXPECT_EQ(sand, 4);  // the larger room filled up, the smaller one untouched
            EXPECT_EQ(grid[1][1].type, LCT_empty);
            EXPECT_EQ(grid[1][2].type, LCT_empty);
        }
    }
    EXPECT_GT(finished, 0);
    EXPECT_GT(stuck, 0);
}

TEST_F(LevelGeneratorTest, CleanUpFlipsThinCellsAndStopsOnOscillation) {
    // An empty cell between holes on the left and right becomes a hole.
    {
        LevelGrid cells = _levgen_create_level_base(5, 5);
        for (auto& row : cells)
            for (auto& cell : row) cell.type = LCT_hole;
        cells[2][2].type = LCT_empty;
        ASSERT_TRUE(_levgen_cleanup_sweeps(cells, 5, 5));
        EXPECT_EQ(cells[2][2].type, LCT_hole);
    }
    // A hole cell between empty cells above and below becomes empty.
    {
        LevelGrid cells = _levgen_create_level_base(7, 7);
        cells[3][3].type = LCT_hole;
        ASSERT_TRUE(_levgen_cleanup_sweeps(cells, 7, 7));
        EXPECT_EQ(cells[3][3].type, LCT_empty);
    }
    // A cell with empty left and right neighbours but holes above and below flips back and forth for ever
    // while its neighbours keep their types: the border rows are never swept.
    {
        LevelGrid cells = _levgen_create_level_base(3, 3);
        cells[1][0].type = LCT_empty;
        cells[1][2].type = LCT_empty;
        EXPECT_FALSE(_levgen_cleanup_sweeps(cells, 3, 3));
    }
}

TEST_F(LevelGeneratorTest, PlayerAndThingsGoOnlyToEmptyCells) {
    LevelGrid cells = _levgen_create_level_base(6, 6);
    cells[2][2].type = LCT_sand;
    cells[2][3].type = LCT_sand;
    std::vector<LevelCell*> flat = _levgen_flatten(cells);
    std::vector<LevelCell*> free_cells;
    for (LevelCell* c : flat)
        if (c->type == LCT_empty) free_cells.push_back(c);
    ASSERT_EQ(free_cells.size(), 14u);
    RandomDeck<LevelCell*> deck = random_deck_from_array(free_cells);
    Rng rng(8);
    ASSERT_TRUE(_levgen_spawn_player(flat, 6, 6, rng));
    _levgen_spawn_things(deck, LCT_monster, 20, rng);  // more than there is room for: stops quietly
    int players = 0, monsters = 0, sand = 0;
    for (LevelCell* c : flat) {
        players += c->type == LCT_player;
        monsters += c->type == LCT_monster;
        sand += c->type == LCT_sand;
    }
    EXPECT_EQ(players, 1);
    EXPECT_LE(monsters, 13);
    EXPECT_EQ(sand, 2);
    // The player lands within 2 of the centre (3, 3) when such an empty cell exists.
    for (LevelCell* c : flat)
        if (c->type == LCT_player) {
            EXPECT_LE(std::hypot(c->cx - 3.0, c->cy - 3.0), 2.0);
        }

    LevelGrid full = _levgen_create_level_base(3, 3);
    full[1][1].type = LCT_sand;
    EXPECT_FALSE(_levgen_spawn_player(_levgen_flatten(full), 3, 3, rng));
}

TEST_F(LevelGeneratorTest, BorderCellInsideTheDiscEndsAsRock) {
    // 30 x 10: centre (15, 5), radius 14; the middle of the first row is 5 from the centre.
    for (int i = 1; i <= 10; ++i) {
        Rng rng(spread_seed(i));
        const auto level = generate_level(30, 10, 1, 1, 1, 0, rng);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->cells[0][15].type, LCT_rock);
        EXPECT_EQ(level->cells[0][0].type, LCT_hole);
        EXPECT_EQ(level->cells[9][29].type, LCT_hole);
    }
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST_F(LevelGeneratorTest, RequestsThatCannotBeMetStillEnd) {
    // Far more things and sand than there are cells: the level comes back with what fits.
    for (int i = 1; i <= 5; ++i) {
        Rng rng(spread_seed(i));
        const auto level = generate_level(10, 10, 500, 500, 500, 100000, rng);
        ASSERT_TRUE(level.has_value());
        EXPECT_EQ(level_get_num_cells_of_type(*level, LCT_player), 1);
        EXPECT_EQ(level_get_num_cells_of_type(*level, LCT_empty), 0);  // every free cell was taken
    }
    // A size with no room for open ground: every attempt is rejected, and the call returns.
    Rng rng(3);
    EXPECT_FALSE(generate_level(4, 4, 1, 1, 1, 1, rng).has_value());
}

}  // namespace
}  // namespace qm
