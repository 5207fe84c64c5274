/*
 * Runs A* over terrain cells by handing the generic Pathfinder three callbacks: a straight-line
 * estimate, the walkable side neighbours and a row-major index. The last two capture this object.
 * find_path runs one complete search and copies the built path out.
 */
#include "creatures/terrain_path_finder.h"

#include <cstddef>

namespace qm {

namespace {

struct Offset {
    int xx;
    int yy;
};
// Left, right, down, up: neighbours listed earlier win ties among equally cheap paths.
constexpr Offset kOffsets[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

}  // namespace

TerrainPathFinder::TerrainPathFinder(const Terrain& terrain)
    : terrain_(&terrain),
      finder_(
          [](const TerrainCell* const& node, const TerrainCell* const& goal) {
              return euclidean_distance_between_terrain_cells(*node, *goal);
          },
          [this](const TerrainCell* const& node, std::vector<PfNeighbor<const TerrainCell*, int>>& out) {
              return neighbors(node, out);
          },
          [this](const TerrainCell* const& node) {
              // This is the row-major index. On a 20-wide grid, the cell (3, 2) maps to 2 × 20 + 3
              // = 43.
              return static_cast<std::size_t>(node->cy) * static_cast<std::size_t>(terrain_->width) +
                     static_cast<std::size_t>(node->cx);
          }) {}

int TerrainPathFinder::neighbors(const TerrainCell* cell,
                                 std::vector<PfNeighbor<const TerrainCell*, int>>& out) const {
    const Terrain& t = *terrain_;
    // The outer ring has no neighbours, which also keeps every read below inside the grid.
    if (cell->cx <= 0 || cell->cy <= 0 || cell->cx >= t.width - 1 || cell->cy >= t.height - 1) return 0;
    // The buffer grows to four slots once and is never shrunk. Slots past count are ignored by the
    // search.
    if (out.size() < 4) out.resize(4);
    int count = 0;
    for (const Offset& o : kOffsets) {
        const TerrainCell& nb = t.cells[static_cast<std::size_t>(cell->cy + o.yy)]
                                       [static_cast<std::size_t>(cell->cx + o.xx)];
        if (!nb.is_traversable) continue;
        // The step's data is an unused 0.
        out[static_cast<std::size_t>(count)] = {&nb, euclidean_distance_between_terrain_cells(*cell, nb), 0};
        ++count;
    }
    return count;
}

bool TerrainPathFinder::find_path(const TerrainCell& start, const TerrainCell& goal,
                                  std::vector<CellPathElement>& out) {
    finder_.start(&start, &goal);
    if (!finder_.finish()) {
        out.clear();
        return false;
    }
    // After a successful search the path is built to the goal itself, so the return value is
    // always true here.
    finder_.construct_path();
    out.assign(finder_.get_path().begin(), finder_.get_path().end());
    return true;
}

}  // namespace qm
