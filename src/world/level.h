// Levels: a rectangular grid of cells, each of a cell type, read from and written to the level text file (one
// character per cell, one line per row, the top row first), and counted by cell type.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct LevelCellType;

struct LevelCell {
    int cx = 0;
    int cy = 0;
    const LevelCellType* type = nullptr;  // compared by identity; may be reassigned (the generator does)

    LevelCell() = default;
    LevelCell(int cx, int cy, const LevelCellType* type) : cx(cx), cy(cy), type(type) {}
};

struct Level {
    // The file's stem for a level read from a file; nullopt for a generated one.
    std::optional<std::string> name;
    // cells[cy][cx]; every row holds `width` cells.
    std::vector<std::vector<LevelCell>> cells;
    int width = 0;   // cells in the longest row
    int height = 0;  // rows

    Level() = default;
    // Takes the rows; rows shorter than the longest get empty cells appended at their own columns.
    Level(std::optional<std::string> name, std::vector<std::vector<LevelCell>> cells);
};

// A level built from the lines of a level file. Each character that is no cell character becomes an empty
// cell and adds one warning, in cell order, to `warnings`.
Level level_from_lines(const std::vector<std::string>& lines, std::optional<std::string> name,
                       std::vector<std::string>& warnings);

// Reads a level text file; logs an error and gives nullopt when it cannot be opened, and logs a warning for
// each cell character it does not know (the cell becomes empty ground). The level's name is the file's stem.
std::optional<Level> level_load_from_file(std::string_view filename);

// The level file's text: each row's characters followed by one line feed.
std::string level_to_text(const Level& level);
// Writes the level file, replacing an existing one and creating missing folders; false when it cannot be
// written (nothing is logged here).
bool level_write_to_file(const Level& level, std::string_view filename);

int level_get_num_cells_of_type(const Level& level, const LevelCellType* cell_type);
// The sum over the types in order, so a type listed twice counts twice.
int level_get_num_cells_of_types(const Level& level, const std::vector<const LevelCellType*>& cell_types);

}  // namespace qm
