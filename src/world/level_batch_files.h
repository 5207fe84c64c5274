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

// Whether a batch may be written into the sub-folder directory_name of root: yes when nothing of that name is
// there; otherwise the developer is asked, with the folder's full path, whether to write into it (its files of the
// same names are replaced).
bool level_batch_folder_confirmed(const std::string& root, std::string_view directory_name);

// Writes the batch into the sub-folder directory_name of root and shows the result.
LevelBatchResult generate_levels_batch_as_files(const LevelGeneratorConfig& config, const std::string& root,
                                                std::string_view directory_name, Rng& rng);
// The same into the sub-folder directory_name of the chosen root.
LevelBatchResult generate_levels_batch_as_files(const LevelGeneratorConfig& config, std::string_view directory_name,
                                                Rng& rng);
// The generator configuration of a parsed configuration file; one that cannot be used is shown in a message box
// naming what is wrong (nullopt).
std::optional<LevelGeneratorConfig> level_generator_config_or_report(const engine::RValue& config_value);

}  // namespace qm
