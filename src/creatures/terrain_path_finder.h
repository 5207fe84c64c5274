// A* over the cells of a terrain, as creatures plan their walks: moves go to the four side neighbours that can
// be walked through, tried left, right, down, up (the order that settles ties between equally short paths);
// every step costs the straight-line distance between the cells (1) and the estimate is the straight-line
// distance to the goal, in cells. Cells on the grid's outer ring have no neighbours, so no path leaves them.
// One finder serves every search on its terrain and keeps its storage between them.
#pragma once

#include <vector>

#include "creatures/pathfinder.h"
#include "world/terrain.h"

namespace qm {

using CellPathElement = PfPathElement<const TerrainCell*, int>;

class TerrainPathFinder {
public:
    // The terrain must outlive the finder and keep its size.
    explicit TerrainPathFinder(const Terrain& terrain);
    // The callbacks hold this finder's address.
    TerrainPathFinder(const TerrainPathFinder&) = delete;
    TerrainPathFinder& operator=(const TerrainPathFinder&) = delete;

    const Terrain& terrain() const { return *terrain_; }

    // Searches from `start` to `goal` and writes the path into `out` in walking order, without the start cell
    // and ending with the goal (empty when start is the goal). False, with `out` emptied, when the search ends
    // without reaching the goal.
    bool find_path(const TerrainCell& start, const TerrainCell& goal, std::vector<CellPathElement>& out);

    // The underlying search, for its counters.
    const Pathfinder<const TerrainCell*, int>& finder() const { return finder_; }

private:
    int neighbors(const TerrainCell* cell, std::vector<PfNeighbor<const TerrainCell*, int>>& out) const;

    const Terrain* terrain_;
    Pathfinder<const TerrainCell*, int> finder_;
};

}  // namespace qm
