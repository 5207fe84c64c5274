/*
 * Holds the grass tileset and the autotiling rule. initialize_tilesets fills GTS_Grass through
 * run_once_guard. ground_tile_at reads should_have_ground_tile for an inner cell and its eight
 * neighbours and passes them to ground_tile_for. That function matches the four sides first and
 * looks at diagonals only to choose between a full edge tile and a bridge corner, or to find an
 * inner corner.
 */
#include "world/ground_tileset.h"

#include "startup/run_once.h"
#include "world/terrain.h"

namespace qm {

GroundTileset GTS_Grass;

void initialize_tilesets() {
    static bool called = false;
    run_once_guard(called);

    // The tileset is filled in a local and then assigned whole, so GTS_Grass changes in one
    // assignment.
    GroundTileset t;
    t.top_left = 1;
    t.top_mid = 2;
    t.top_right = 3;
    t.mid_left = 21;
    t.mid_mid = 22;
    t.mid_right = 23;
    t.bot_left = 41;
    t.bot_mid = 42;
    t.bot_right = 43;
    t.corner_top_left = 4;
    t.corner_top_right = 5;
    t.corner_bot_left = 24;
    t.corner_bot_right = 25;
    t.bridge_hor_left = 61;
    t.bridge_hor_mid = 62;
    t.bridge_hor_right = 63;
    t.bridge_ver_top = 40;
    t.bridge_ver_mid = 60;
    t.bridge_ver_bot = 80;
    t.bridge_corner_top_left = 44;
    t.bridge_corner_top_right = 45;
    t.bridge_corner_bot_left = 64;
    t.bridge_corner_bot_right = 65;
    t.island = 20;
    GTS_Grass = t;
}

int ground_tile_for(const GroundTileset& t, const GroundNeighbours& n) {
    const bool l = n.left, r = n.right, a = n.above, b = n.below;
    // With ground to the right and below but none at below-right, the two arms do not enclose a
    // filled block, so the cell gets a bridge corner instead of an edge.
    if (!l && r && !a && b) return n.below_right ? t.top_left : t.bridge_corner_top_left;
    if (l && r && !a && b) return t.top_mid;
    if (l && !r && !a && b) return n.below_left ? t.top_right : t.bridge_corner_top_right;
    if (!l && r && a && b) return t.mid_left;
    if (l && !r && a && b) return t.mid_right;
    if (!l && r && a && !b) return n.above_right ? t.bot_left : t.bridge_corner_bot_left;
    if (l && r && a && !b) return t.bot_mid;
    if (l && !r && a && !b) return n.above_left ? t.bot_right : t.bridge_corner_bot_right;
    if (!l && r && !a && !b) return t.bridge_hor_left;
    if (l && r && !a && !b) return t.bridge_hor_mid;
    if (l && !r && !a && !b) return t.bridge_hor_right;
    if (!l && !r && !a && b) return t.bridge_ver_top;
    if (!l && !r && a && b) return t.bridge_ver_mid;
    if (!l && !r && a && !b) return t.bridge_ver_bot;
    // Example: all four sides have ground and above-left is missing, which gives corner_bot_right
    // even if other diagonals are missing too.
    if (l && r && a && b) {
        // The first missing diagonal, in this fixed order, decides the inner corner.
        if (!n.above_left) return t.corner_bot_right;
        if (!n.above_right) return t.corner_bot_left;
        if (!n.below_left) return t.corner_top_right;
        if (!n.below_right) return t.corner_top_left;
        return t.mid_mid;
    }
    // The fifteen tests above cover every side pattern except no ground on any side, so only a
    // lone cell reaches here.
    return t.island;
}

int ground_tile_at(const GroundTileset& tileset, const Terrain& terrain, int cx, int cy) {
    // Excluding the outer ring keeps every neighbour lookup, from cx - 1 to cx + 1 and cy - 1 to
    // cy + 1, inside the grid.
    if (cx < 1 || cy < 1 || cx > terrain.width - 2 || cy > terrain.height - 2) return 0;
    const auto ground = [&](int x, int y) { return terrain.cells[y][x].should_have_ground_tile(); };
    if (!ground(cx, cy)) return 0;
    GroundNeighbours n;
    n.left = ground(cx - 1, cy);
    n.right = ground(cx + 1, cy);
    n.above = ground(cx, cy - 1);
    n.below = ground(cx, cy + 1);
    n.above_left = ground(cx - 1, cy - 1);
    n.above_right = ground(cx + 1, cy - 1);
    n.below_left = ground(cx - 1, cy + 1);
    n.below_right = ground(cx + 1, cy + 1);
    return ground_tile_for(tileset, n);
}

}  // namespace qm
