/*
 * Builds, loads, saves and counts Levels: grids of LevelCell, each pointing at its LevelCellType.
 * level_from_lines splits each line into characters, maps each character to a cell type and pads
 * short lines with spaces. The Level constructor pads ragged rows with LCT_empty, so width and
 * height describe a full rectangle. level_load_from_file reads the lines, names the level after
 * the file stem and sends parse warnings to the world log. level_to_text and level_write_to_file
 * go the other way, with one type character per cell and a line feed per row.
 */
#include "world/level.h"

#include <algorithm>
#include <string>

#include "engine/files.h"
#include "engine/strings.h"
#include "util/file_helpers.h"
#include "world/world_log.h"
#include "world/level_cell_type.h"

namespace qm {

// Width is the longest row. Example: rows of 3 and 5 cells give width 5, and the first row gains
// cells at cx 3 and 4.
Level::Level(std::optional<std::string> name_, std::vector<std::vector<LevelCell>> cells_)
    : name(std::move(name_)), cells(std::move(cells_)) {
    height = static_cast<int>(cells.size());
    std::size_t longest = 0;
    for (const auto& row : cells) longest = std::max(longest, row.size());
    width = static_cast<int>(longest);
    for (int cy = 0; cy < height; ++cy) {
        auto& row = cells[cy];
        for (auto cx = static_cast<int>(row.size()); cx < width; ++cx) row.emplace_back(cx, cy, LCT_empty);
    }
}

namespace {

// The line split into characters (code points; a malformed byte counts as one character), in one pass.
std::vector<std::string> characters_of(const std::string& line) {
    // Each pair of consecutive offsets bounds one character, so the line is cut into its
    // characters in a single pass.
    const std::vector<std::size_t> offsets = engine::string_char_offsets(line);
    std::vector<std::string> chars;
    chars.reserve(offsets.size() - 1);
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i)
        chars.push_back(line.substr(offsets[i], offsets[i + 1] - offsets[i]));
    return chars;
}

}  // namespace

Level level_from_lines(const std::vector<std::string>& lines, std::optional<std::string> name,
                       std::vector<std::string>& warnings) {
    std::vector<std::vector<std::string>> chars;
    chars.reserve(lines.size());
    std::size_t width = 0;
    for (const auto& line : lines) {
        chars.push_back(characters_of(line));
        width = std::max(width, chars.back().size());
    }
    std::vector<std::vector<LevelCell>> cells(lines.size());
    for (std::size_t cy = 0; cy < chars.size(); ++cy) {
        auto& row = cells[cy];
        row.reserve(width);
        for (std::size_t cx = 0; cx < width; ++cx) {
            // Padding uses a space, which goes through the same lookup as any other character. If
            // no type uses the space character, each padded cell adds its own warning.
            const std::string ch = cx < chars[cy].size() ? chars[cy][cx] : std::string(" ");
            const LevelCellType* type = level_cell_type_by_char(ch);
            if (!type) {
                type = LCT_empty;
                // An unknown character becomes an empty cell, and parsing continues with the next
                // one.
                warnings.push_back("Failed to parse level cell from string \"" + ch + "\".");
            }
            row.emplace_back(static_cast<int>(cx), static_cast<int>(cy), type);
        }
    }
    // The constructor recomputes width and height; these rows are already of equal length.
    return Level(std::move(name), std::move(cells));
}

std::optional<Level> level_load_from_file(std::string_view filename) {
    const auto lines = file_read_text_lines(filename);
    if (!lines) {
        world_log_error("Failed to read level from file \"" + std::string(filename) + "\".");
        return std::nullopt;
    }
    std::vector<std::string> warnings;
    // The level is named after the file name without folder or extension, so "levels/a.txt" gives
    // "a".
    Level level = level_from_lines(*lines, file_path_get_stem(filename), warnings);
    for (const auto& warning : warnings) world_log_warning(warning);
    return level;
}

std::string level_to_text(const Level& level) {
    std::string text;
    // The reserve assumes one byte per character, and longer type characters simply grow the
    // string.
    text.reserve(static_cast<std::size_t>(level.height) * (level.width + 1));
    for (int cy = 0; cy < level.height; ++cy) {
        for (int cx = 0; cx < level.width; ++cx) text += level.cells[cy][cx].type->character;
        text += '\n';
    }
    return text;
}

bool level_write_to_file(const Level& level, std::string_view filename) {
    // Only engine::FileError becomes false; any other exception propagates to the caller.
    try {
        engine::file_write_all(filename, level_to_text(level));
        return true;
    } catch (const engine::FileError&) {
        return false;
    }
}

// Compares pointers, so only cells holding that exact type object are counted.
int level_get_num_cells_of_type(const Level& level, const LevelCellType* cell_type) {
    int count = 0;
    for (int cy = 0; cy < level.height; ++cy)
        for (int cx = 0; cx < level.width; ++cx)
            if (level.cells[cy][cx].type == cell_type) ++count;
    return count;
}

int level_get_num_cells_of_types(const Level& level, const std::vector<const LevelCellType*>& cell_types) {
    int count = 0;
    // A type listed twice is counted twice.
    for (const LevelCellType* type : cell_types) count += level_get_num_cells_of_type(level, type);
    return count;
}

}  // namespace qm
