// Values fixed when the program is built.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// On in this build: start-up always shows the build watermark, and the configuration loader asks for a custom
// configuration when the command line names none.
inline constexpr bool DEBUG_MODE = true;

inline constexpr std::string_view GAME_VERSION = "1.0.0.0";

// The build configuration's name ("Default", or "Demo" for the demo build), chosen when the build is configured.
#ifdef QM_BUILD_CONFIGURATION
inline constexpr std::string_view BUILD_CONFIGURATION = QM_BUILD_CONFIGURATION;
#else
inline constexpr std::string_view BUILD_CONFIGURATION = "Default";
#endif

// The build configuration's name as start-up reads it (the platform's os_get_config): BUILD_CONFIGURATION, unless
// os_set_config named another, as tests of the "Demo" start-up do in a build of any configuration.
std::string os_get_config();
void os_set_config(std::string_view name);

}  // namespace qm
