// The loading overlay's text, as the auto-run sets it. The overlay object belongs to start-up; it installs its
// `set` here when it is made. Until then the text is only kept (and readable for tests).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qm {

using LoadingStatusSetter = std::function<void(std::string_view text)>;
void set_loading_status_setter(LoadingStatusSetter setter);
// Shows the text in the overlay (when one is installed) and keeps it as the last text.
void loading_status_set(std::string_view text);
const std::string& loading_status_last_text();

}  // namespace qm
