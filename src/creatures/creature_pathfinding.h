// The walks of the creatures of the current trial: one path store for the run and one path finder on the
// current trial's terrain. Entries are forgotten when their creature goes, and the store starts empty for
// each new trial, so a long auto-run keeps flat memory.
#pragma once

#include "creatures/creature_path_store.h"
#include "engine/instance.h"

namespace qm {

// Called once at start-up; a second call reports itself and starts an empty store.
void initialize_creature_pathfinding();

// One tick of walking for the creature toward `target` (nullptr: none) at `speed` pixels per tick, over the
// current trial's terrain: a path is planned only when the target cell changes. The trial must exist.
void creature_approach(engine::Instance& creature, const TerrainCell* target, double speed);

// Drops the creature's target and path.
void creature_pathfinding_forget(engine::InstanceId creature);

// The store, for displays of each creature's path.
const CreaturePathStore& creature_path_store();

}  // namespace qm
