// Shared set-up of the world tests: the cell types and the ground tileset registered once per test program, and
// small helpers that build levels and terrains from rows of level characters.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/ground_tileset.h"
#include "world/level.h"
#include "world/level_cell_type.h"
#include "world/terrain.h"

namespace qm::test {

inline void ensure_world_types() {
    static const bool done = [] {
        initialize_level_cell_types();
        initialize_tilesets();
        return true;
    }();
    (void)done;
}

// A level from rows of level characters (every character must be a cell character).
inline Level level_of(const std::vector<std::string>& rows) {
    ensure_world_types();
    std::vector<std::string> warnings;
    Level level = level_from_lines(rows, std::string("test"), warnings);
    return level;
}

// The rows of a level as text, one string per row.
inline std::vector<std::string> rows_of(const Level& level) {
    std::vector<std::string> rows;
    for (const auto& row : level.cells) {
        std::string text;
        for (const auto& cell : row) text += cell.type->character;
        rows.push_back(text);
    }
    return rows;
}

// A terrain from rows without spawning anything: "x" holes, "r" rocks (is_rock set, as in an ordinary
// trial), "s" sand, anything else open ground.
inline Terrain terrain_of(const std::vector<std::string>& rows) {
    Terrain terrain;
    terrain.height = static_cast<int>(rows.size());
    terrain.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    for (int cy = 0; cy < terrain.height; ++cy) {
        std::vector<TerrainCell> row;
        for (int cx = 0; cx < terrain.width; ++cx) {
            const char c = rows[cy][cx];
            TerrainCell cell(cx, cy, c != 'x' && c != 'r');
            cell.is_rock = c == 'r';
            cell.is_sand = c == 's';
            row.push_back(cell);
        }
        terrain.cells.push_back(std::move(row));
    }
    return terrain;
}

}  // namespace qm::test
