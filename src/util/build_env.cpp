/*
 * Reads the build tools file into one process-wide cache on the first lookup, then serves values
 * and a sorted name list from it. env_var_map fills the map once. build_tools_get_env_var_names
 * builds its list from that map on its first call. build_tools_reload resets both, so the next
 * call to either reads the file again.
 */
#include "util/build_env.h"

#include <map>

#include "util/file_helpers.h"

namespace qm {

namespace {

struct BuildEnv {
    bool loaded = false;
    // std::less<> lets find take the string_view name without building a std::string. The map
    // keeps names sorted, and the name list follows that order.
    std::map<std::string, std::string, std::less<>> values;
    std::optional<std::vector<std::string>> names;
};

BuildEnv& build_env() {
    static BuildEnv env;
    return env;
}

// The name is the text before the first "=", the value everything after it; neither is trimmed, and a later
// line of the same name wins. Lines without "=" are skipped.
const std::map<std::string, std::string, std::less<>>& env_var_map() {
    BuildEnv& env = build_env();
    if (!env.loaded) {
        // This is set before reading, so a missing file is not tried again until
        // build_tools_reload.
        env.loaded = true;
        if (const auto lines = file_read_text_lines(build_tools_env_file)) {
            for (const std::string& line : *lines) {
                const std::size_t eq = line.find('=');
                if (eq == std::string::npos) continue;
                // "A=b=c" stores the name "A" with the value "b=c".
                env.values[line.substr(0, eq)] = line.substr(eq + 1);
            }
        }
    }
    return env.values;
}

}  // namespace

std::optional<std::string> build_tools_get_env_var(std::string_view name) {
    const auto& map = env_var_map();
    const auto it = map.find(name);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

const std::vector<std::string>& build_tools_get_env_var_names() {
    const auto& map = env_var_map();
    // The map is loaded by the call above before the names are built from it.
    BuildEnv& env = build_env();
    if (!env.names) {
        env.names.emplace();
        for (const auto& [name, value] : map) env.names->push_back(name);
    }
    return *env.names;
}

void build_tools_reload() { build_env() = BuildEnv{}; }

std::string make_included_file_filename(std::string_view file_name) {
    if (const auto dir = build_tools_get_env_var("YYprojectDir")) {
        return *dir + "/datafiles/" + std::string(file_name);
    }
    return std::string(file_name);
}

}  // namespace qm
