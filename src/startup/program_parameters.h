// The run-time choices given on the command line as key=value items. Values stay texts; each reader decides
// what its value means. A field is nullopt until the command line gives it; a given value may be empty.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct ProgramParameters {
    std::optional<std::string> user_id;
    std::optional<std::string> config;
    std::optional<std::string> lang;
    std::optional<std::string> auto_run_config;
    std::optional<std::string> auto_run_seed;
    std::optional<std::string> auto_run_output;
    std::optional<std::string> log_output_file;

    // The field a key names exactly (letter case included); nullptr for any other key.
    std::optional<std::string>* field(std::string_view key);
};

// Reads every command-line item (the program's path included) through the platform's parameter functions.
ProgramParameters get_program_parameters();
// The same over a given list of items; used by get_program_parameters and by tests.
ProgramParameters program_parameters_from_items(const std::vector<std::string>& items);

// The command-line arguments (the program's path left out) that set no field: an item without "=" or with a key
// that names no field. Start-up names them in every mode.
std::vector<std::string> program_parameters_not_understood(const std::vector<std::string>& arguments);
// The one warning that names those arguments and the keys that are understood; "" when there are none.
std::string program_parameters_not_understood_warning(const std::vector<std::string>& not_understood);
// The command-line arguments, the program's path left out.
std::vector<std::string> program_arguments();

// The parameters of this run; start-up sets it once and nothing changes it afterwards.
extern ProgramParameters ProgramParams;

}  // namespace qm
