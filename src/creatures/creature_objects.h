// Registers the entity family's classes (entity, creature, food, monster) with the object table and installs
// the entity labels the trial's log uses.
#pragma once

namespace qm {

void register_creature_objects();

}  // namespace qm
