// The process environment.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The variable's value; "" when it is not set.
std::string environment_get_variable(std::string_view name);

// This program's process id.
int process_id();
// Whether a process with this id is running (also one of another user).
bool process_is_running(int pid);

}  // namespace engine
