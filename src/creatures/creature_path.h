// Planning and following a creature's walk over the terrain's cells: a path is planned with the cell A*, then
// cells that can be skipped along a clear line are dropped; a creature walks toward the centre of the path's
// first cell at its speed and drops that cell once it arrives there exactly.
#pragma once

#include <vector>

#include "creatures/terrain_path_finder.h"

namespace qm {

// The path from the cell under (from_x, from_y) to the cell under (to_x, to_y), pruned; empty when there is no
// path or when either point lies outside the grid.
std::vector<CellPathElement> creature_find_path(TerrainPathFinder& finder, double from_x, double from_y,
                                                double to_x, double to_y);

// Drops, after each element, as many following elements as there are later elements (two or more ahead) that
// it has a clear line to. The first element always stays.
void prune_creature_path(const Terrain& terrain, std::vector<CellPathElement>& path);

// One tick of walking: when the centre of the first cell is within `speed` (tolerantly), the creature lands on
// it exactly and the cell is dropped; otherwise it moves `speed` pixels toward it in the single-precision
// direction functions. Nothing happens on an empty path.
void creature_follow_path(double& x, double& y, std::vector<CellPathElement>& path, double speed);

}  // namespace qm
