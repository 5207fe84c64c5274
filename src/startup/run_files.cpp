/*
 * Lists the files a run reads and writes as RunFile labels with resolved paths, and finds the
 * first written file that coincides with a read file or with an earlier written one. same_file
 * does the matching: first by comparing weakly canonical paths, then, for files that exist, by
 * asking the file system whether both are one file. The input list depends on ProgramParams and,
 * for levels, on Configs, so both must be set before it is built.
 */
#include "startup/run_files.h"

#include <filesystem>
#include <system_error>

#include "engine/paths.h"
#include "startup/config_loader.h"
#include "startup/game_configurations.h"
#include "startup/program_parameters.h"
#include "util/build_env.h"
#include "util/text_helpers.h"

namespace qm {

namespace fs = std::filesystem;

bool same_file(const std::string& a, const std::string& b) {
    std::error_code ec_a, ec_b;
    const fs::path canonical_a = fs::weakly_canonical(a, ec_a);
    const fs::path canonical_b = fs::weakly_canonical(b, ec_b);
    // An error on either side skips the path comparison without deciding it; the disk check below
    // can still find a match.
    if (!ec_a && !ec_b && canonical_a == canonical_b) return true;
    std::error_code ec;
    // One shared error code: any failing call makes the result false, so a path that cannot be
    // examined never counts as the same file.
    return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec) && !ec;
}

std::string run_file_clash(const std::vector<RunFile>& inputs, const std::vector<RunFile>& outputs) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const RunFile& output = outputs[i];
        auto clash = [&](const RunFile& other) {
            return output.what + " \"" + output.path + "\" names the same file as " + other.what +
                   ": a file the run writes must be none of the files it reads and not its other output.";
        };
        // Inputs are checked before earlier outputs, so when both clash the message names the
        // input.
        for (const RunFile& input : inputs)
            if (same_file(output.path, input.path)) return clash(input);
        // Only earlier outputs are compared, so each pair of outputs is tested once and the later
        // one is named first.
        for (std::size_t j = 0; j < i; ++j)
            if (same_file(output.path, outputs[j].path)) return clash(outputs[j]);
    }
    return {};
}

std::vector<RunFile> command_line_input_files(bool with_levels) {
    std::vector<RunFile> files;
    if (ProgramParams.auto_run_config)
        files.push_back({"auto_run_config", engine::user_given_path(*ProgramParams.auto_run_config)});
    const std::string base(kBaseConfigurationsFile);
    // The base configuration file is always listed, whether or not the command line names a
    // configuration.
    files.push_back({"the configuration file \"" + base + "\"",
                     engine::resolve_read_path(make_included_file_filename(base))});
    // A config given as blank or only spaces adds no file.
    if (ProgramParams.config && !string_trim(*ProgramParams.config).empty()) {
        const std::string custom = custom_config_filename(*ProgramParams.config);
        files.push_back({"config", engine::resolve_read_path(make_included_file_filename(custom))});
    }
    if (with_levels && Configs && Configs->levels.is_array())
        for (const engine::RValue& level : Configs->levels.array_value())
            files.push_back({"the level \"" + level.to_string() + "\"", engine::resolve_read_path(level.to_string())});
    return files;
}

std::vector<RunFile> command_line_output_files() {
    // An empty name writes nothing (the file cannot be opened, which is reported where it is opened).
    std::vector<RunFile> files;
    if (ProgramParams.log_output_file && !ProgramParams.log_output_file->empty())
        files.push_back({"log_output_file", engine::user_given_path(*ProgramParams.log_output_file)});
    if (ProgramParams.auto_run_output && !ProgramParams.auto_run_output->empty())
        files.push_back({"auto_run_output", engine::user_given_path(*ProgramParams.auto_run_output)});
    return files;
}

}  // namespace qm
