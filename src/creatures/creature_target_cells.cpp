/*
 * Picks the cell a walking creature should head for, either beside a target when approaching or
 * away from a point when fleeing. Both searches walk a fixed offset table in order and keep the
 * first best candidate under the engine's tolerant comparisons, so the table order settles ties.
 * The overloads that take a terrain do the work; the instance overloads fetch the current trial's
 * terrain and throw when there is none.
 */
#include "creatures/creature_target_cells.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/compare.h"
#include "engine/maths.h"
#include "trial/obj_trial.h"

namespace qm {

namespace {

// A column (xx) and row (yy) step from a centre cell.
struct CellOffset {
    int xx;
    int yy;
};

// The neighbour order settles ties between equally near cells.
constexpr std::array<CellOffset, 8> adjacent_offsets{{
    {-1, 0}, {-1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {0, -1}, {1, -1},
}};

// Reach of the fleeing search in cells on each axis: offsets run from -4 to 4, so the block side
// is 2*4+1 = 9 and the table holds 81 - 1 = 80 cells.
constexpr int avoid_reach = 4;

// The 9 by 9 block around a cell without the cell itself, column by column from the left, each from the top.
constexpr std::array<CellOffset, 80> make_avoiding_offsets() {
    std::array<CellOffset, 80> offsets{};
    std::size_t n = 0;
    for (int xx = -avoid_reach; xx <= avoid_reach; ++xx) {
        for (int yy = -avoid_reach; yy <= avoid_reach; ++yy) {
            // Skipping only the centre fills the 80 entries exactly, so n never runs past the
            // array.
            if (xx != 0 || yy != 0) offsets[n++] = {xx, yy};
        }
    }
    return offsets;
}
constexpr std::array<CellOffset, 80> avoiding_offsets = make_avoiding_offsets();

// cx is the column and cy the row, matching the cells[cy][cx] indexing used below.
bool inside(const Terrain& terrain, int cx, int cy) {
    return cx >= 0 && cx < terrain.width && cy >= 0 && cy < terrain.height;
}

// Both instance overloads go through here, so a call outside a trial raises a logic_error instead
// of dereferencing an absent terrain.
const Terrain& trial_terrain() {
    if (!trial_exists() || !Trial->terrain) {
        throw std::logic_error("A creature looked for a target cell while no trial with a terrain exists.");
    }
    return *Trial->terrain;
}

}  // namespace

const TerrainCell* creature_find_pathfinding_adjacent_target_cell(const Terrain& terrain, double creature_x,
                                                                  double creature_y, const TerrainCell& target_cell) {
    const int tcx = target_cell.cx;
    const int tcy = target_cell.cy;
    // Every neighbour of a cell off the outer ring lies inside the grid.
    if (tcx <= 0 || tcx >= terrain.width - 1 || tcy <= 0 || tcy >= terrain.height - 1) return &target_cell;

    // best points into adjacent_offsets; the first neighbour is taken unconditionally and lt
    // replaces it only when a later one is strictly nearer.
    const CellOffset* best = nullptr;
    double best_distance = 0;
    for (const CellOffset& o : adjacent_offsets) {
        const double d = engine::point_distance(creature_x, creature_y, static_cast<double>(tcx + o.xx) * CELL_SIZE,
                                                static_cast<double>(tcy + o.yy) * CELL_SIZE);
        if (best == nullptr || engine::lt(d, best_distance)) {
            best = &o;
            best_distance = d;
        }
    }
    // Row first, because cells is indexed [cy][cx].
    return &terrain.cells[tcy + best->yy][tcx + best->xx];
}

const TerrainCell* creature_find_pathfinding_avoiding_target_cell(const Terrain& terrain, double creature_x,
                                                                  double creature_y, double x, double y) {
    // The search is centred on the creature's cell and measured from the avoided point's cell,
    // both turned from pixels into cells by room_cell.
    const int ccx = room_cell(creature_x);
    const int ccy = room_cell(creature_y);
    const int tcx = room_cell(x);
    const int tcy = room_cell(y);

    const TerrainCell* best = nullptr;
    double best_distance = 0;
    for (const CellOffset& o : avoiding_offsets) {
        const int cx = ccx + o.xx;
        const int cy = ccy + o.yy;
        if (!inside(terrain, cx, cy)) continue;
        const TerrainCell& cell = terrain.cells[cy][cx];
        if (!cell.is_traversable) continue;
        // E.g. avoided cell (10,10), creature cell (12,10), all walkable: (16,6) and (16,14) both
        // lie sqrt(52) ≈ 7.21 away, farther than any other candidate; (16,6) comes first in its
        // column, and the tie keeps it.
        const double d = engine::point_distance(tcx, tcy, cx, cy);
        if (best == nullptr || engine::gt(d, best_distance)) {
            best = &cell;
            best_distance = d;
        }
    }
    if (best != nullptr) return best;
    // A creature off the grid has no cell to stay in; it gets no target and so stands still.
    return inside(terrain, ccx, ccy) ? &terrain.cells[ccy][ccx] : nullptr;
}

const TerrainCell* creature_find_pathfinding_adjacent_target_cell(const engine::Instance& creature,
                                                                  const TerrainCell& target_cell) {
    // The creature's position is the instance's x, y in pixels.
    return creature_find_pathfinding_adjacent_target_cell(trial_terrain(), creature.x, creature.y, target_cell);
}

const TerrainCell* creature_find_pathfinding_avoiding_target_cell(const engine::Instance& creature, double x,
                                                                  double y) {
    return creature_find_pathfinding_avoiding_target_cell(trial_terrain(), creature.x, creature.y, x, y);
}

}  // namespace qm
