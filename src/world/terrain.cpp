#include "world/terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/compare.h"
#include "engine/maths.h"
#include "engine/saturating_integer.h"

namespace qm {

namespace {

template <class TerrainT>
auto* cell_at_impl(TerrainT& terrain, double cx, double cy) {
    using Cell = std::remove_reference_t<decltype(terrain.cells[0][0])>;
    Cell* none = nullptr;
    if (!(engine::ge(cx, 0) && engine::lt(cx, terrain.width) && engine::ge(cy, 0) && engine::lt(cy, terrain.height)))
        return none;
    // Values within the tolerance below 0 pass the test and truncate to 0; the clamp keeps the index in range.
    const auto ix = static_cast<std::size_t>(std::clamp(std::trunc(cx), 0.0, terrain.width - 1.0));
    const auto iy = static_cast<std::size_t>(std::clamp(std::trunc(cy), 0.0, terrain.height - 1.0));
    return &terrain.cells[iy][ix];
}

// Whether a blocking cell meets one of the four corner-to-corner segments; the first that meets decides.
bool cell_blocks(const TerrainCell& cell, double ax, double ay, double bx, double by) {
    constexpr double o = CELL_SIZE - 1;  // the last pixel inside a cell
    const Rect& r = cell.room_rect;
    return engine::line_on_rectangle(ax, ay, bx, by, r.x1, r.y1, r.x2, r.y2) != 0 ||
           engine::line_on_rectangle(ax + o, ay, bx + o, by, r.x1, r.y1, r.x2, r.y2) != 0 ||
           engine::line_on_rectangle(ax, ay + o, bx, by + o, r.x1, r.y1, r.x2, r.y2) != 0 ||
           engine::line_on_rectangle(ax + o, ay + o, bx + o, by + o, r.x1, r.y1, r.x2, r.y2) != 0;
}

// Visits the box spanned by the two cells column by column and calls on_block for each blocking cell; stops
// when on_block returns false.
template <class F>
void visit_blocking_cells(const Terrain& terrain, const TerrainCell& from, const TerrainCell& to, F&& on_block) {
    // The box is kept inside the grid, so cells that are not of this terrain cannot lead outside it.
    const int min_cx = std::max(std::min(from.cx, to.cx), 0), max_cx = std::min(std::max(from.cx, to.cx), terrain.width - 1);
    const int min_cy = std::max(std::min(from.cy, to.cy), 0), max_cy = std::min(std::max(from.cy, to.cy), terrain.height - 1);
    const double ax = from.cx * CELL_SIZE, ay = from.cy * CELL_SIZE;
    const double bx = to.cx * CELL_SIZE, by = to.cy * CELL_SIZE;
    for (int cx = min_cx; cx <= max_cx; ++cx) {
        for (int cy = min_cy; cy <= max_cy; ++cy) {
            const TerrainCell& cell = terrain.cells[cy][cx];
            if (cell.is_traversable) continue;
            if (cell_blocks(cell, ax, ay, bx, by) && !on_block(cell)) return;
        }
    }
}

}  // namespace

TerrainCell* Terrain::cell_at(double cx, double cy) { return cell_at_impl(*this, cx, cy); }
const TerrainCell* Terrain::cell_at(double cx, double cy) const { return cell_at_impl(*this, cx, cy); }
int room_cell(double room_coordinate) {
    if (std::isnan(room_coordinate)) return -kFarthestCell;
    return engine::saturating_integer(std::floor(room_coordinate / CELL_SIZE), -kFarthestCell, kFarthestCell);
}

TerrainCell* Terrain::cell_at_room(double x, double y) { return cell_at(x / CELL_SIZE, y / CELL_SIZE); }
const TerrainCell* Terrain::cell_at_room(double x, double y) const { return cell_at(x / CELL_SIZE, y / CELL_SIZE); }

double euclidean_distance_between_terrain_cells(const TerrainCell& a, const TerrainCell& b) {
    return engine::point_distance(a.cx, a.cy, b.cx, b.cy);
}

bool terrain_cells_colliding_between_cells(const Terrain& terrain, const TerrainCell& from_cell,
                                           const TerrainCell& to_cell) {
    bool blocked = false;
    visit_blocking_cells(terrain, from_cell, to_cell, [&](const TerrainCell&) {
        blocked = true;
        return false;
    });
    return blocked;
}

int terrain_cells_colliding_between_cells(const Terrain& terrain, const TerrainCell& from_cell,
                                          const TerrainCell& to_cell, std::vector<const TerrainCell*>& out_cells) {
    std::size_t count = 0;
    visit_blocking_cells(terrain, from_cell, to_cell, [&](const TerrainCell& cell) {
        if (count < out_cells.size())
            out_cells[count] = &cell;
        else
            out_cells.push_back(&cell);
        ++count;
        return true;
    });
    return static_cast<int>(count);
}

}  // namespace qm
