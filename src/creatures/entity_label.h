// The label by which log lines and debug displays name an entity: its kind and instance id, by default in a
// colour tag whose colour depends on the instance id alone, so one entity reads the same colour everywhere.
#pragma once

#include <string>

#include "engine/instance.h"

namespace qm {

// "[#RRGGBB]Monster(100042)[/c]" with colour, "Monster(100042)" without. An id that names no living instance
// gives "UNKNOWN(<id>)" untagged; a living instance outside the entity family keeps "UNKNOWN" but is tagged.
std::string EID(engine::InstanceId instance, bool colour = true);

}  // namespace qm
