// The trial's world grid: one TerrainCell per level cell, 64 room pixels square, with what creatures may walk
// through, the sand and rock flags the cell types set, cell look-ups by cell and by room point, distances
// between cells and the line-of-sight test between cells.
#pragma once

#include <vector>

#include "geometry/rect.h"

namespace qm {

// The side of a level cell in room pixels.
inline constexpr int CELL_SIZE = 64;

// The farthest cell number that room_cell gives, either way: far beyond any grid, and far enough below the
// integer limit that a grid's width or height added to it cannot overflow.
inline constexpr int kFarthestCell = 1 << 29;
// The column (or row) of the cell that holds a room coordinate, floor(coordinate / CELL_SIZE). A creature moved by
// an absurd configured speed may stand at any finite position; beyond kFarthestCell the number is held there, and
// NaN gives -kFarthestCell: off every grid.
int room_cell(double room_coordinate);

struct TerrainCell {
    int cx = 0;
    int cy = 0;
    bool is_traversable = true;
    bool is_sand = false;
    bool is_rock = false;
    // The cell's square in room pixels; neighbouring squares share their edges.
    Rect room_rect;

    TerrainCell() = default;
    TerrainCell(int cx, int cy, bool is_traversable)
        : cx(cx), cy(cy), is_traversable(is_traversable),
          room_rect(cx * CELL_SIZE, cy * CELL_SIZE, (cx + 1) * CELL_SIZE, (cy + 1) * CELL_SIZE) {}

    // Walkable ground and rocks carry grass; holes do not.
    bool should_have_ground_tile() const { return is_traversable || is_rock; }
};

struct Terrain {
    // cells[cy][cx]; every row holds `width` cells once built. The rows never change size after building, so
    // pointers to cells stay valid for the terrain's life.
    std::vector<std::vector<TerrainCell>> cells;
    int width = 0;
    int height = 0;

    // The cell at column cx, row cy (fractions truncated toward zero), or nullptr outside the grid. The bounds
    // are tested with the tolerant comparisons.
    TerrainCell* cell_at(double cx, double cy);
    const TerrainCell* cell_at(double cx, double cy) const;
    // The cell whose square holds the room point, or nullptr outside the grid.
    TerrainCell* cell_at_room(double x, double y);
    const TerrainCell* cell_at_room(double x, double y) const;
    // A terrain holds nothing that needs releasing.
    void free() {}
};

// Straight-line distance between two cells, in cells.
double euclidean_distance_between_terrain_cells(const TerrainCell& a, const TerrainCell& b);

// Line of sight between two cells of the terrain: whether a hole or rock in the box spanned by the two cells
// meets one of the four segments that join like corners of the two cells (the end cells included). Stops at the
// first blocking cell.
bool terrain_cells_colliding_between_cells(const Terrain& terrain, const TerrainCell& from_cell,
                                           const TerrainCell& to_cell);
// The same visiting the whole box: every blocking cell is written to out_cells from index 0 upward, in visiting
// order (column by column, each column from the top), over what it held there; it grows as needed and keeps
// any later entries. Returns the number of blocking cells.
int terrain_cells_colliding_between_cells(const Terrain& terrain, const TerrainCell& from_cell,
                                          const TerrainCell& to_cell, std::vector<const TerrainCell*>& out_cells);

}  // namespace qm
