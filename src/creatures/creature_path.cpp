/*
 * Plans a creature's path over terrain cells and steps the creature along it. creature_find_path
 * maps both points to cells, runs the finder and prunes the result. creature_follow_path then
 * consumes the path one cell at a time from the front.
 */
#include "creatures/creature_path.h"

#include <cstddef>

#include "engine/compare.h"
#include "engine/maths.h"

namespace qm {

std::vector<CellPathElement> creature_find_path(TerrainPathFinder& finder, double from_x, double from_y,
                                                double to_x, double to_y) {
    std::vector<CellPathElement> path;
    const TerrainCell* start = finder.terrain().cell_at_room(from_x, from_y);
    const TerrainCell* goal = finder.terrain().cell_at_room(to_x, to_y);
    // Creatures stand in cells and targets are cells; a point outside the grid has no path.
    if (start == nullptr || goal == nullptr) return path;
    // Pruning runs only on a found path; after a failed search the path is returned as find_path
    // left it.
    if (!finder.find_path(*start, *goal, path)) return path;
    prune_creature_path(finder.terrain(), path);
    return path;
}

void prune_creature_path(const Terrain& terrain, std::vector<CellPathElement>& path) {
    std::size_t n = path.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TerrainCell& a = *path[i].node;
        std::size_t count = 0;
        // Every later element is tested; a blocked line does not end the scan.
        for (std::size_t j = i + 2; j < n; ++j) {
            if (!terrain_cells_colliding_between_cells(terrain, a, *path[j].node)) ++count;
        }
        // The count, not the positions of the clear lines, decides what is dropped: the count
        // elements right after i are erased. For A B C D E, where A has a clear line to C and E
        // but not to D, the count is 2, leaving A D E.
        if (count > 0) {
            path.erase(path.begin() + static_cast<std::ptrdiff_t>(i + 1),
                       path.begin() + static_cast<std::ptrdiff_t>(i + 1 + count));
            // n shrinks with the vector, so neither loop indexes past its end.
            n -= count;
        }
    }
}

void creature_follow_path(double& x, double& y, std::vector<CellPathElement>& path, double speed) {
    if (path.empty()) return;
    const Rect& r = path.front().node->room_rect;
    const double px = r.get_center_x();
    const double py = r.get_center_y();
    if (engine::le(engine::point_distance(x, y, px, py), speed)) {
        // Landing exactly on the centre and returning means an arriving tick moves less than speed
        // and never overshoots.
        x = px;
        y = py;
        path.erase(path.begin());
        return;
    }
    const double dir = engine::point_direction(x, y, px, py);
    x += engine::lengthdir_x(speed, dir);
    y += engine::lengthdir_y(speed, dir);
}

}  // namespace qm
