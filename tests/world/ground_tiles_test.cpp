/*
 * Builds small terrains from text rows and checks the grass tile index that ground_tile_at picks
 * for each cell. Islands, corridors and blocks get their edge, corner and bridge tiles, inner
 * corners depend on a missing diagonal, and holes and the outer ring of cells get 0. It also
 * checks that running the tileset setup again keeps the same indices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/ground_tileset.h"
#include "world_support.h"

namespace qm {
namespace {

// The tile of every cell of a terrain built from rows ("x" hole, "r" rock, others ground), row by row.
std::vector<std::vector<int>> tiles_of(const std::vector<std::string>& rows) {
    test::ensure_world_types();
    const Terrain terrain = test::terrain_of(rows);
    // The grid is indexed [row][column] and starts at 0, the value a cell keeps when it gets no
    // tile.
    std::vector<std::vector<int>> tiles(terrain.height, std::vector<int>(terrain.width, 0));
    for (int cy = 0; cy < terrain.height; ++cy)
        for (int cx = 0; cx < terrain.width; ++cx) tiles[cy][cx] = ground_tile_at(GTS_Grass, terrain, cx, cy);
    return tiles;
}

using Tiles = std::vector<std::vector<int>>;

TEST(GroundTiles, SmallLevelsGetTheTilesOfTheirShapes) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Tiles tiles;
    };
    // Border cells get 0 here, so each shape sits inside a ring of holes. A lone ground cell gets
    // the island tile 20, and a one-cell-wide corridor gets distinct tiles at its two ends and in
    // between.
    const std::vector<Case> cases = {
        {"island", {" x ", "x x", " x "}, {{0, 0, 0}, {0, 20, 0}, {0, 0, 0}}},
        {"horizontal corridor",
         {"xxxxxx", "x    x", "xxxxxx"},
         {{0, 0, 0, 0, 0, 0}, {0, 61, 62, 62, 63, 0}, {0, 0, 0, 0, 0, 0}}},
        {"vertical corridor",
         {"xxx", "x x", "x x", "x x", "xxx"},
         {{0, 0, 0}, {0, 40, 0}, {0, 60, 0}, {0, 80, 0}, {0, 0, 0}}},
        {"two by two block",
         {"xxxx", "x  x", "x  x", "xxxx"},
         {{0, 0, 0, 0}, {0, 1, 3, 0}, {0, 41, 43, 0}, {0, 0, 0, 0}}},
        {"three by three block with rock centre",
         {"xxxxx", "x   x", "x r x", "x   x", "xxxxx"},
         {{0, 0, 0, 0, 0}, {0, 1, 2, 3, 0}, {0, 21, 22, 23, 0}, {0, 41, 42, 43, 0}, {0, 0, 0, 0, 0}}},
        {"corridor turning down",
         {"xxxxx", "x   x", "x xxx", "x xxx", "xxxxx"},
         {{0, 0, 0, 0, 0}, {0, 44, 62, 63, 0}, {0, 60, 0, 0, 0}, {0, 80, 0, 0, 0}, {0, 0, 0, 0, 0}}},
        {"holes never get a tile", {"   ", " x ", "   "}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tiles_of(c.rows), c.tiles);
    }
}

TEST(GroundTiles, InnerCornersByTheFirstMissingDiagonal) {
    struct Case {
        std::vector<std::string> rows;
        int tile;
    };
    // A ground cell with ground on all eight sides gets 22. When diagonals are holes, the first
    // missing one decides the inner-corner tile, with above-left checked before the others.
    const std::vector<Case> cases = {
        {{"   ", "   ", "   "}, 22},  // mid_mid
        {{"x  ", "   ", "   "}, 25},  // above-left missing: corner_bot_right
        {{"  x", "   ", "   "}, 24},  // above-right missing: corner_bot_left
        {{"   ", "   ", "x  "}, 5},   // below-left missing: corner_top_right
        {{"   ", "   ", "  x"}, 4},   // below-right missing: corner_top_left
        {{"x  ", "   ", "  x"}, 25},  // above-left is tested first
    };
    for (const Case& c : cases) {
        // The cell of interest must be inner, so the 3 x 3 pattern sits inside a 5 x 5 grid of ground.
        std::vector<std::string> rows = {"     "};
        // Each row gets a ground cell on both sides, and a ground row is added above and below,
        // which keeps the tested cell at [2][2] away from the border.
        for (const auto& r : c.rows) rows.push_back(" " + r + " ");
        rows.push_back("     ");
        EXPECT_EQ(tiles_of(rows)[2][2], c.tile) << c.rows[0] << "|" << c.rows[1] << "|" << c.rows[2];
    }
}

TEST(GroundTiles, OuterRingAndNarrowLevelsStayEmpty) {
    // Levels only two cells high or wide have no inner cells, and in a 4 x 4 open level all twelve
    // border cells stay 0.
    EXPECT_EQ(tiles_of({"  ", "  "}), (Tiles{{0, 0}, {0, 0}}));
    EXPECT_EQ(tiles_of({"     ", "     "}), (Tiles(2, std::vector<int>(5, 0))));
    const Tiles open = tiles_of({"    ", "    ", "    ", "    "});
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(open[0][i], 0);
        EXPECT_EQ(open[3][i], 0);
        EXPECT_EQ(open[i][0], 0);
        EXPECT_EQ(open[i][3], 0);
    }
}

TEST(GroundTiles, RepeatedInitialisationKeepsTheIndices) {
    test::ensure_world_types();
    const GroundTileset before = GTS_Grass;
    // A second call to initialize_tilesets must not shift the indices already held in GTS_Grass.
    initialize_tilesets();
    EXPECT_EQ(GTS_Grass.top_left, before.top_left);
    EXPECT_EQ(GTS_Grass.island, 20);
    EXPECT_EQ(GTS_Grass.bridge_ver_bot, 80);
    EXPECT_EQ(GTS_Grass.corner_bot_right, 25);
}

}  // namespace
}  // namespace qm
