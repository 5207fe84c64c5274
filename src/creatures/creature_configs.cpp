/*
 * Gives creatures the loaded configuration, failing with a platform error when none is loaded.
 */
#include "creatures/creature_configs.h"

#include "engine/rvalue.h"

namespace qm {

const GameConfigurations& creature_configs() {
    if (!Configs) throw engine::PlatformError("No configuration is loaded: creatures cannot act without one.");
    return *Configs;
}

}  // namespace qm
