#include "humans/exploration_target.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/compare.h"
#include "engine/maths.h"

namespace qm {

namespace {

// The candidates of the latest call from index 0; kept between calls so that the search allocates only when a
// call finds more candidates than any before. Entries beyond a call's own count are never read.
std::vector<const TerrainCell*>& candidate_cells() {
    static std::vector<const TerrainCell*> cells;
    return cells;
}

double clamped(double value, double low, double high) { return std::min(std::max(value, low), high); }

}  // namespace

const TerrainCell* human_find_exploration_pathfinding_target(const Terrain& terrain, double x, double y,
                                                             double exploration_range, Rng& rng) {
    if (terrain.width <= 0 || terrain.height <= 0) return nullptr;
    const double cx = std::floor(x / CELL_SIZE);
    const double cy = std::floor(y / CELL_SIZE);
    const double r = std::floor(exploration_range / CELL_SIZE);
    const double last_x = terrain.width - 1;
    const double last_y = terrain.height - 1;
    const double x_min = clamped(cx - r, 0, last_x);
    const double y_min = clamped(cy - r, 0, last_y);
    const double x_max = clamped(cx + r, 0, last_x);
    const double y_max = clamped(cy + r, 0, last_y);

    std::vector<const TerrainCell*>& candidates = candidate_cells();
    std::size_t n = 0;
    for (double gx = x_min; gx <= x_max; gx += 1) {
        for (double gy = y_min; gy <= y_max; gy += 1) {
            if (engine::gt(engine::point_distance(cx, cy, gx, gy), r)) continue;
            const TerrainCell& cell = terrain.cells[static_cast<std::size_t>(gy)][static_cast<std::size_t>(gx)];
            if (!cell.is_traversable) continue;
            if (n < candidates.size())
                candidates[n] = &cell;
            else
                candidates.push_back(&cell);
            ++n;
        }
    }
    if (n == 0) return nullptr;
    return rng.rng_array_get_random(candidates, 0.0, static_cast<double>(n));
}

}  // namespace qm
