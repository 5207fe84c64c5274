// The developer's level batch: chooses where the files go (asking the developer), writes the batch and tells
// in a message box whether every file was written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/rvalue.h"
#include "random/rng.h"
#include "world/level_batch.h"

namespace qm {

// The root folder of a batch: the per-user folder, or the project's datafiles folder when the build names the
// project folder and the developer agrees; for the per-user folder the developer may copy its path.
std::string level_batch_choose_root();

// Writes the batch into the sub-folder directory_name of the chosen root and shows the result.
LevelBatchResult generate_levels_batch_as_files(const LevelGeneratorConfig& config, std::string_view directory_name,
                                                Rng& rng);
// The same from a parsed configuration file; a configuration that cannot be used is shown in a message box
// naming what is wrong, and nothing is generated (nullopt).
std::optional<LevelBatchResult> generate_levels_batch_as_files(const engine::RValue& config_value,
                                                               std::string_view directory_name, Rng& rng);

}  // namespace qm
