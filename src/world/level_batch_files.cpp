/*
 * Wraps the batch writer in developer dialogs. level_batch_choose_root picks the destination,
 * level_batch_folder_confirmed asks before reusing an existing sub-folder, and
 * generate_levels_batch_as_files writes the batch and shows LevelBatchResult::summary in a message
 * box. level_generator_config_or_report turns a parsed configuration into a LevelGeneratorConfig
 * and shows its error in a message box instead of returning it.
 */
#include "world/level_batch_files.h"

#include <filesystem>
#include <string>
#include <variant>

#include "engine/dialogs.h"
#include "engine/input/cursor.h"
#include "engine/paths.h"
#include "util/build_env.h"
#include "util/text_helpers.h"

namespace qm {

std::string level_batch_choose_root() {
    std::string root = level_batch_default_root();
    // The project folder comes from a build environment variable. Declining the question falls
    // through to the per-user root and its clipboard offer.
    if (const auto project = build_tools_get_env_var("YYprojectDir")) {
        if (engine::show_question("Project directory detected. Generate the new level files directly into the project?")) {
            std::string dir = *project;
            // Either separator counts, so a path already ending in a backslash gets no second
            // separator.
            if (!string_ends_with(dir, "/") && !string_ends_with(dir, "\\")) dir += "/";
            return dir + "datafiles/";
        }
    }
    if (engine::show_question("Levels will be generated into " + root + ". Copy this path to clipboard now?"))
        engine::clipboard_set_text(root);
    return root;
}

bool level_batch_folder_confirmed(const std::string& root, std::string_view directory_name) {
    const std::string folder = engine::normalize_path(root + std::string(directory_name));
    std::error_code ec;
    // The error_code overload does not throw; when existence cannot be determined it returns
    // false, and no question is asked.
    if (!std::filesystem::exists(folder, ec)) return true;
    return engine::show_question("The folder \"" + folder +
                                 "\" exists already. Write the new levels into it, replacing its files of the same "
                                 "names?\n\nEnter writes into it; Escape goes back to the folder name.");
}

LevelBatchResult generate_levels_batch_as_files(const LevelGeneratorConfig& config, const std::string& root,
                                                std::string_view directory_name, Rng& rng) {
    LevelBatchResult result = write_levels_batch(config, root, directory_name, rng);
    engine::show_message(result.summary());
    return result;
}

LevelBatchResult generate_levels_batch_as_files(const LevelGeneratorConfig& config, std::string_view directory_name,
                                                Rng& rng) {
    // The root, with its dialogs, is chosen before any level is generated.
    return generate_levels_batch_as_files(config, level_batch_choose_root(), directory_name, rng);
}

std::optional<LevelGeneratorConfig> level_generator_config_or_report(const engine::RValue& config_value) {
    auto config = level_generator_config_from_value(config_value);
    if (const auto* error = std::get_if<std::string>(&config)) {
        engine::show_message("The level generator configuration cannot be used: " + *error);
        return std::nullopt;
    }
    return std::get<LevelGeneratorConfig>(std::move(config));
}

}  // namespace qm
