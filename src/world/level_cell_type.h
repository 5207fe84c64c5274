// Level cell types: the eighteen kinds of cell a level is made of, each known by its character in the level
// text file, telling whether creatures can walk through it, and spawning what the cell stands for when a level
// becomes a trial's terrain. Types are shared records compared by identity; they never change once made.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm {

struct Level;
struct TerrainCell;

struct LevelCellType {
    using DumpCallback = std::function<void(const Level& level, TerrainCell& terrain_cell)>;

    std::string character;  // one character of the level text file
    bool is_traversable = true;
    DumpCallback dump_callback;
};

// Makes a type and registers it: appended to allLevelCellTypes, then stored in levelCellTypesByChar under its
// character (a later type with the same character replaces the earlier one in the map only).
const LevelCellType* make_level_cell_type(std::string character, bool is_traversable,
                                          LevelCellType::DumpCallback dump_callback);

// The registries; empty (and the globals null) until initialize_level_cell_types runs.
extern std::vector<const LevelCellType*> allLevelCellTypes;
extern std::map<std::string, const LevelCellType*> levelCellTypesByChar;
extern const LevelCellType* LCT_empty;
extern const LevelCellType* LCT_hole;
extern const LevelCellType* LCT_rock;
extern const LevelCellType* LCT_human_random;
extern const LevelCellType* LCT_player;
extern const LevelCellType* LCT_monster;
extern const LevelCellType* LCT_food;
extern const LevelCellType* LCT_sand;
// Element d is the type of the character for digit d: an AI human of type number d.
extern std::array<const LevelCellType*, 10> all_typed_human_ai_level_cell_types;

// Registers the eighteen types: " ", "x", "r", "h", "0" to "9", "p", "m", "f", "s". Runs once at start-up; a
// second call reports itself and builds a fresh set (the records of the first set stay valid).
void initialize_level_cell_types();

// The type of a character, or nullptr when no type has it.
const LevelCellType* level_cell_type_by_char(const std::string& character);

}  // namespace qm
