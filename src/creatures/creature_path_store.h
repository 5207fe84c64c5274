// Each creature's walk: the target cell its path was planned toward and what is left of that path, keyed by
// instance id (the world visualiser reads it too). `creature_approach` is the one call a walking creature makes
// per tick: it re-plans only when the target cell changes (by identity) and then walks one tick along the path.
// Entries can be forgotten (a destroyed creature, the end of a trial), so a long auto-run keeps flat memory.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "creatures/creature_path.h"
#include "engine/instance.h"

namespace qm {

struct CreaturePathEntry {
    // The cell the path was planned toward; nullptr for no target.
    const TerrainCell* target = nullptr;
    std::vector<CellPathElement> path;
};

class CreaturePathStore {
public:
    // The creature's entry, or nullptr before its first approach.
    const CreaturePathEntry* find(engine::InstanceId id) const;
    CreaturePathEntry& entry(engine::InstanceId id) { return entries_[id]; }
    void forget(engine::InstanceId id) { entries_.erase(id); }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    std::map<engine::InstanceId, CreaturePathEntry> entries_;  // ordered: visiting order never depends on hashing
};

// One tick of approach toward `target` (nullptr: none) for the creature `id` standing at (x, y). A changed
// target replaces the stored path with a new plan from the creature's position to the target's top-left
// corner (an empty path for no target); then the creature follows its path at `speed`.
void creature_approach(CreaturePathStore& store, TerrainPathFinder& finder, engine::InstanceId id, double& x,
                       double& y, const TerrainCell* target, double speed);

}  // namespace qm
