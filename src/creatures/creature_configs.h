// The configuration in force, as creatures read it; a creature cannot act without one.
#pragma once

#include "startup/game_configurations.h"

namespace qm {

// Raises a clear error when no configuration is loaded.
const GameConfigurations& creature_configs();

}  // namespace qm
