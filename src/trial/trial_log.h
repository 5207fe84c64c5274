// Where this folder's log lines and message boxes go: through start-up's reporting functions, which reach the
// logger and the dialogs and which tests can watch (StartupReportCapture).
#pragma once

#include <string_view>

#include "startup/startup_services.h"

namespace qm {

inline void trial_log(std::string_view message) { startup_log(message); }
inline void trial_log_warning(std::string_view message) { startup_log_warning(message); }
inline void trial_log_error(std::string_view message) { startup_log_error(message); }
inline void trial_show_message(std::string_view text) { startup_show_message(text); }

}  // namespace qm
