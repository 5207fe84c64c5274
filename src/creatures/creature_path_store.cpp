#include "creatures/creature_path_store.h"

namespace qm {

const CreaturePathEntry* CreaturePathStore::find(engine::InstanceId id) const {
    const auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
}

void creature_approach(CreaturePathStore& store, TerrainPathFinder& finder, engine::InstanceId id, double& x,
                       double& y, const TerrainCell* target, double speed) {
    CreaturePathEntry& e = store.entry(id);
    // Cells are compared by identity: another terrain's cell at the same place is a different target.
    if (e.target != target) {
        e.target = target;
        if (target != nullptr) {
            e.path = creature_find_path(finder, x, y, target->cx * CELL_SIZE, target->cy * CELL_SIZE);
        } else {
            e.path.clear();
        }
    }
    creature_follow_path(x, y, e.path, speed);
}

}  // namespace qm
