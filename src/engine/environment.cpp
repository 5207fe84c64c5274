#include "engine/environment.h"

#include <cstdlib>

namespace engine {

std::string environment_get_variable(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::string(value) : std::string();
}

}  // namespace engine
