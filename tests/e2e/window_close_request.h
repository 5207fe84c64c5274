// Asks a window to close as a window manager does when the person clicks its close button (a WM_DELETE_WINDOW
// message). Kept apart from the tests: the X11 headers define names that clash with the test framework's.
#pragma once

#include <string>

namespace qm::test {

// False when the display cannot be opened.
bool ask_window_to_close(const std::string& display, const std::string& window_id);

}  // namespace qm::test
