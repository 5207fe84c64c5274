// The level batch generator: the cross product of the configured monster, food and human ranges, each
// combination repeated num_variations times, with the sand amounts spread over the whole batch; written as level
// files "level_1.txt", "level_2.txt", ... in a sub-folder, with "levels_config.json" listing the files written.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "random/random_deck.h"
#include "random/rng.h"
#include "world/level.h"
#include "world/level_generator_config.h"

namespace qm {

using LevelBatchCallback = std::function<void(const std::optional<Level>& level, int index)>;

// Generates the batch, calling the callback with each level (nullopt when the generator gave up on it) and its
// index from 0, in generation order. Returns the number of levels asked of the generator.
int generate_levels_batch(const LevelGeneratorConfig& config, Rng& rng, const LevelBatchCallback& callback);

// Whether every number in the deck is 0 (also for an empty deck).
bool _deck_is_all_zeroes(const RandomDeck<int>& deck);

// What writing a batch did.
struct LevelBatchResult {
    int levels_asked = 0;                 // levels the batch asked of the generator
    std::vector<std::string> written;     // relative names of the level files written, in order
    std::vector<std::string> failed;      // relative names of the levels not generated or not written
    bool levels_config_written = false;   // whether "levels_config.json" was written
    std::string levels_config_path;       // where it was written (or failed to be)

    bool ok() const { return failed.empty() && levels_config_written; }
    // The closing message: "Level generation completed." when everything was written, else what failed.
    std::string summary() const;
};

// The folder batches go to: "generated_levels/" under the per-user data area.
std::string level_batch_default_root();

// The relative name of the batch's level of that index: "<directory_name>\level_<index + 1>.txt".
std::string level_batch_relative_name(std::string_view directory_name, int index);

// How "levels_config.json" lists a level written at root_dir + relative_name: by its name relative to the
// per-user data area when the root lies there ("generated_levels\<batch>\level_1.txt"), else by the relative
// name. Relative level names are read from the per-user data area first, so the file works as it is as a custom
// configuration (config=generated_levels/<batch>/levels_config).
std::string level_batch_listed_name(std::string_view root_dir, std::string_view relative_name);

// The text of "levels_config.json" for the listed names.
std::string levels_config_text(const std::vector<std::string>& relative_names);

// Generates the batch and writes it under root_dir (which ends with a separator) in the sub-folder
// directory_name, "levels_config.json" listing each level file written by level_batch_listed_name. Logs a line per
// level and the total; a level that is not generated or not written is logged
// as an error, left out of "levels_config.json" and counted as failed.
LevelBatchResult write_levels_batch(const LevelGeneratorConfig& config, std::string_view root_dir,
                                    std::string_view directory_name, Rng& rng);

}  // namespace qm
