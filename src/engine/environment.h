// The process environment.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The variable's value; "" when it is not set.
std::string environment_get_variable(std::string_view name);

}  // namespace engine
