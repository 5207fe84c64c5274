// Where an exploring human walks next: a random walkable cell within its exploration range. The candidates are
// listed column by column (x outer, y inner, both ascending), so that a given draw of the trial's generator
// always picks the same cell.
#pragma once

#include "random/rng.h"
#include "world/terrain.h"

namespace qm {

// One walkable cell of the terrain whose cell coordinates lie within r = floor(exploration_range / 64) cells of
// the cell under (x, y) (the box clamped to the grid, the distance measured in cells from that cell), drawn
// with one rng_array_get_random of `rng`; nullptr without a draw when no cell qualifies.
const TerrainCell* human_find_exploration_pathfinding_target(const Terrain& terrain, double x, double y,
                                                             double exploration_range, Rng& rng);

}  // namespace qm
