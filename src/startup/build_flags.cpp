/*
 * Holds the configuration name in a function-local static, initialised from BUILD_CONFIGURATION on
 * first use.
 */
#include "startup/build_flags.h"

namespace qm {

namespace {

std::string& config_name() {
    static std::string name(BUILD_CONFIGURATION);
    return name;
}

}  // namespace

std::string os_get_config() { return config_name(); }

void os_set_config(std::string_view name) { config_name() = std::string(name); }

}  // namespace qm
