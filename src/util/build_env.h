// Build-time environment values: the included file "__build_tools_pre_build_env_vars.txt" holds NAME=VALUE lines
// written when the build was made. It is read once, on first use; the program runs just as well without it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

inline constexpr std::string_view build_tools_env_file = "__build_tools_pre_build_env_vars.txt";

// The value of a name in the file; nullopt when the name (or the file) is missing.
std::optional<std::string> build_tools_get_env_var(std::string_view name);
// Every name in the file, in name order; the same array on every call.
const std::vector<std::string>& build_tools_get_env_var_names();
// Forgets what was read so the next lookup reads the file again (for tests and tools).
void build_tools_reload();

// The path under which an included data file is read: "<YYprojectDir>/datafiles/<name>" when the build named its
// project folder, else the bare name (which the engine resolves among the included files).
std::string make_included_file_filename(std::string_view file_name);

}  // namespace qm
