// Where a walking creature should head when it approaches or flees another creature: the cell beside a target
// that is nearest to the approaching creature, and the free cell around a fleeing creature that is farthest
// from what it flees. The result is handed to `creature_approach` as the target cell.
#pragma once

#include "engine/instance.h"
#include "world/terrain.h"

namespace qm {

// One of the eight cells around `target_cell` whose top-left corner is nearest to the creature at
// (creature_x, creature_y), tried left, up-left, right, down-right, down, down-left, up, up-right; a later cell
// wins only when nearer by more than the comparison tolerance. A target on the grid's outer ring (or outside
// it) is returned unchanged. The cell is not tested for being walkable or reachable. Never nullptr.
const TerrainCell* creature_find_pathfinding_adjacent_target_cell(const Terrain& terrain, double creature_x,
                                                                  double creature_y, const TerrainCell& target_cell);

// The walkable cell of the 9 by 9 block around the creature's cell (the creature's cell left out) that is
// farthest, counted in cells, from the cell of the avoided point (x, y); candidates are tried column by column
// from the left, each column from the top, and a later one wins only when farther by more than the tolerance.
// Cells outside the grid are skipped. With no candidate, the creature's own cell; nullptr only when that cell
// is itself outside the grid.
const TerrainCell* creature_find_pathfinding_avoiding_target_cell(const Terrain& terrain, double creature_x,
                                                                  double creature_y, double x, double y);

// The same over the current trial's terrain, for a creature instance. The trial must exist.
const TerrainCell* creature_find_pathfinding_adjacent_target_cell(const engine::Instance& creature,
                                                                  const TerrainCell& target_cell);
const TerrainCell* creature_find_pathfinding_avoiding_target_cell(const engine::Instance& creature, double x,
                                                                  double y);

}  // namespace qm
