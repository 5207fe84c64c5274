/*
 * Builds the registry of level cell types. make_level_cell_type hands each new record to a store
 * that lives for the whole run and publishes its raw pointer in allLevelCellTypes and
 * levelCellTypesByChar. initialize_level_cell_types clears those two registries, creates the types
 * and fills the LCT_ globals and the digit array, so lookups by character work only after it has
 * run.
 */
#include "world/level_cell_type.h"

#include <string>

#include "startup/run_once.h"
#include "world/cell_spawning.h"

namespace qm {

std::vector<const LevelCellType*> allLevelCellTypes;
std::map<std::string, const LevelCellType*> levelCellTypesByChar;
const LevelCellType* LCT_empty = nullptr;
const LevelCellType* LCT_hole = nullptr;
const LevelCellType* LCT_rock = nullptr;
const LevelCellType* LCT_human_random = nullptr;
const LevelCellType* LCT_player = nullptr;
const LevelCellType* LCT_monster = nullptr;
const LevelCellType* LCT_food = nullptr;
const LevelCellType* LCT_sand = nullptr;
std::array<const LevelCellType*, 10> all_typed_human_ai_level_cell_types{};

namespace {
// Every type ever made. Records stay alive for the whole run, so levels made before a repeated initialisation
// keep valid types.
std::vector<std::unique_ptr<LevelCellType>>& type_store() {
    // Being a function-local static, it exists from first use and is never cleared, unlike the two
    // registries.
    static std::vector<std::unique_ptr<LevelCellType>> store;
    return store;
}
}  // namespace

const LevelCellType* make_level_cell_type(std::string character, bool is_traversable,
                                          LevelCellType::DumpCallback dump_callback) {
    auto type = std::make_unique<LevelCellType>();
    type->character = std::move(character);
    type->is_traversable = is_traversable;
    type->dump_callback = std::move(dump_callback);
    // The pointer is taken before the move; the record keeps its address inside its unique_ptr.
    const LevelCellType* made = type.get();
    type_store().push_back(std::move(type));
    allLevelCellTypes.push_back(made);
    levelCellTypesByChar[made->character] = made;
    return made;
}

void initialize_level_cell_types() {
    static bool called = false;
    run_once_guard(called);

    // Clearing here keeps a second initialisation from leaving the first set's types in the list
    // and the map.
    allLevelCellTypes.clear();
    levelCellTypesByChar.clear();

    LCT_empty = make_level_cell_type(" ", true, [](const Level&, TerrainCell&) {});
    LCT_hole = make_level_cell_type("x", false, [](const Level&, TerrainCell&) {});
    LCT_rock = make_level_cell_type("r", false, spawn_rock);
    LCT_human_random = make_level_cell_type(
        "h", true, [](const Level&, TerrainCell& cell) { spawn_human_ai(cell, std::nullopt); });
    // Each digit's lambda captures its own copy of d, so the callback for "3" spawns type number 3
    // after the loop has moved on.
    for (int d = 0; d <= 9; ++d) {
        all_typed_human_ai_level_cell_types[d] = make_level_cell_type(
            std::to_string(d), true, [type_number = d](const Level&, TerrainCell& cell) {
                spawn_human_ai(cell, type_number);
            });
    }
    LCT_player = make_level_cell_type("p", true, [](const Level&, TerrainCell& cell) { spawn_player(cell); });
    LCT_monster = make_level_cell_type("m", true, [](const Level&, TerrainCell& cell) { spawn_monster(cell); });
    LCT_food = make_level_cell_type("f", true, [](const Level&, TerrainCell& cell) { spawn_food(cell); });
    LCT_sand = make_level_cell_type("s", true, spawn_sand);
}

// Uses find rather than operator[], so looking up an unknown character adds no entry to the map.
const LevelCellType* level_cell_type_by_char(const std::string& character) {
    const auto found = levelCellTypesByChar.find(character);
    return found == levelCellTypesByChar.end() ? nullptr : found->second;
}

}  // namespace qm
