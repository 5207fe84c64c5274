// Where this folder's log lines go: through start-up's reporting functions, which reach the logger and which
// tests can watch (StartupReportCapture).
#pragma once

#include <string_view>

#include "startup/startup_services.h"

namespace qm {

inline void world_log(std::string_view message) { startup_log(message); }
inline void world_log_warning(std::string_view message) { startup_log_warning(message); }
inline void world_log_error(std::string_view message) { startup_log_error(message); }

}  // namespace qm
