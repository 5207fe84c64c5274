// Loading the configuration: the base file "configurations.json", which must define every field, and an
// optional custom file laid over it, which may define any of them. Each file is read, stripped of its line
// comments, parsed as JSON and checked field by field; expressions are compiled and tried once. A file that
// cannot be used is reported with its name, the field and what is wrong, and the configuration in force stays
// as it was.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "startup/game_configurations.h"

namespace qm {

inline constexpr std::string_view kBaseConfigurationsFile = "configurations.json";

// Why a configuration could not be used. `message` is the full text that was logged; `field` is empty when the
// problem is the file as a whole.
struct ConfigError {
    std::string file;
    std::string field;
    std::string message;
};

struct ConfigFileLoad {
    std::shared_ptr<GameConfigurations> record;  // null when the file could not be used
    std::optional<ConfigError> error;
};

// Reads one configuration file. With `require_all_keys` every field must be present; otherwise the fields the
// file does not give stay undefined in the record. The first problem found is logged and returned.
ConfigFileLoad load_game_configurations_from_file(std::string_view filename, bool require_all_keys);

struct ConfigReload {
    bool ok = false;
    std::optional<ConfigError> error;  // set when ok is false
    explicit operator bool() const { return ok; }
};

// Loads the base file and the custom file named by the `config` parameter (or, in a debug build when none is
// named, asked for) and makes the result the configuration in force. On failure Configs is not touched and
// the error says which file and field could not be used. An asked-for custom file that cannot be used is
// reported; in a window the prompt then asks again (blank: the base alone).
ConfigReload reload_game_configurations();

// The custom file's name with ".json" appended unless it already ends with exactly ".json".
std::string custom_config_filename(std::string_view name);

// Asks for a custom configuration's name (default: the last answer of a person that could be used, kept in the
// debug settings; blank when no person answers); the trimmed answer, or nullopt when it is empty.
// reload_game_configurations remembers a person's answer only once it has loaded, so that a name that fails is
// never offered again.
std::optional<std::string> debug_ask_custom_config_filename();

}  // namespace qm
