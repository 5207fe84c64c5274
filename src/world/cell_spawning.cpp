/*
 * Creates the entities of terrain cells at each cell's centre on the "Instances" layer. For cell
 * types that need set-up, it casts the new instance to the interface that type calls, and logs an
 * error naming the object if the class does not offer it. Rock and sand decorations are skipped
 * during an auto-run, which is read through a query held in a function-local static and installed
 * by set_current_trial_is_auto_run_query. Decorations get an Rng seeded from their cell's
 * position, so the same cell draws the same looks every time.
 */
#include "world/cell_spawning.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "world/world_log.h"
#include "world/level.h"
#include "world/terrain.h"

namespace qm {

namespace {

// A function-local static is initialised on first use, so the query exists whenever a setter or
// reader first reaches it.
std::function<bool()>& auto_run_query() {
    static std::function<bool()> query;
    return query;
}

// Creates the cell's entity at the centre of its square on the "Instances" layer; its Create handler runs
// inside the call.
std::shared_ptr<engine::Instance> create_at_cell_centre(const TerrainCell& cell, engine::ObjectIndex object) {
    return engine::instance_create_on_layer(cell.room_rect.get_center_x(), cell.room_rect.get_center_y(),
                                            "Instances", object);
}

// An object whose class does not offer the set-up a cell type calls is a wiring fault of the program: say which.
void report_missing_interface(engine::ObjectIndex object, const char* what) {
    world_log_error("The object " + engine::object_get_name(object) + " cannot be set up as " + what + ".");
}

void spawn_decoration(const Level& level, const TerrainCell& cell, engine::ObjectIndex object) {
    const auto instance = create_at_cell_centre(cell, object);
    auto* decoration = dynamic_cast<LevelDecoration*>(instance.get());
    if (!decoration) {
        report_missing_interface(object, "a decoration");
        return;
    }
    // Example: the cell (3, 2) gets seed 2 * 999 + 3 = 2001.
    Rng rng(decoration_seed(cell.cx, cell.cy));
    decoration->initialize(level, rng);
}

}  // namespace

void set_current_trial_is_auto_run_query(std::function<bool()> query) { auto_run_query() = std::move(query); }

bool current_trial_is_auto_run() { return auto_run_query() ? auto_run_query()() : false; }

void spawn_rock(const Level& level, TerrainCell& cell) {
    // During an auto-run this returns before is_rock is set, so the cell's rock flag stays as it
    // was.
    if (current_trial_is_auto_run()) return;
    spawn_decoration(level, cell, engine::obj::obj_rock);
    cell.is_rock = true;
}

void spawn_sand(const Level& level, TerrainCell& cell) {
    // The sand flag is set before the auto-run check, so it holds even when no foliage is made.
    cell.is_sand = true;
    if (current_trial_is_auto_run()) return;
    spawn_decoration(level, cell, engine::obj::obj_foliage);
}

void spawn_human_ai(TerrainCell& cell, std::optional<int> type_number) {
    const auto instance = create_at_cell_centre(cell, engine::obj::obj_human_ai);
    auto* human = dynamic_cast<HumanAiSpawnTarget*>(instance.get());
    if (!human) {
        report_missing_interface(engine::obj::obj_human_ai, "an AI human");
        return;
    }
    // nullopt is passed through unchanged.
    human->human_ai_initialize(type_number);
}

// These entities need no set-up beyond their Create handler.
void spawn_player(TerrainCell& cell) { create_at_cell_centre(cell, engine::obj::obj_human_player); }
void spawn_monster(TerrainCell& cell) { create_at_cell_centre(cell, engine::obj::obj_monster); }
void spawn_food(TerrainCell& cell) { create_at_cell_centre(cell, engine::obj::obj_food); }

}  // namespace qm
