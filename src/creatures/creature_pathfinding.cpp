#include "creatures/creature_pathfinding.h"

#include <memory>

#include "engine/rvalue.h"
#include "startup/run_once.h"
#include "trial/obj_trial.h"

namespace qm {

namespace {

struct CreaturePathfinding {
    CreaturePathStore store;
    // The trial whose terrain the finder searches; ids are never reused, so a new trial is always noticed.
    engine::InstanceId trial = engine::noone;
    std::shared_ptr<const Terrain> terrain;
    std::unique_ptr<TerrainPathFinder> finder;
};

CreaturePathfinding& state() {
    static CreaturePathfinding s;
    return s;
}

// The finder of the current trial's terrain; a new trial starts an empty store.
TerrainPathFinder& current_finder() {
    if (!trial_exists() || !Trial->terrain)
        throw engine::PlatformError("Creatures can only walk in a trial with a terrain.");
    CreaturePathfinding& s = state();
    if (s.trial != Trial->id() || s.terrain != Trial->terrain) {
        s.store.clear();
        s.finder.reset();
        s.terrain = Trial->terrain;
        s.finder = std::make_unique<TerrainPathFinder>(*s.terrain);
        s.trial = Trial->id();
    }
    return *s.finder;
}

}  // namespace

void initialize_creature_pathfinding() {
    static bool called = false;
    run_once_guard(called);
    state().store.clear();
}

void creature_approach(engine::Instance& creature, const TerrainCell* target, double speed) {
    TerrainPathFinder& finder = current_finder();
    creature_approach(state().store, finder, creature.id(), creature.x, creature.y, target, speed);
}

void creature_pathfinding_forget(engine::InstanceId creature) { state().store.forget(creature); }

const CreaturePathStore& creature_path_store() { return state().store; }

}  // namespace qm
