// Modal dialogs inside the program's window: nothing else runs until the person answers. Message boxes and
// yes/no questions are the system's message boxes; the text prompt and the save-file prompt (a path typed in,
// the default name offered) are drawn in the window over a dimmed picture of the game. Every function needs
// the window mode; without a window they answer at once as a non-interactive dialog would.
#pragma once

#include <string>

namespace engine {

void window_dialog_message(const std::string& text);
bool window_dialog_question(const std::string& text);
// The entered text; "" on cancel (Escape or closing the window).
std::string window_dialog_text(const std::string& prompt, const std::string& default_text);
// A path typed by the person, starting from the default name; "" on cancel.
std::string window_dialog_save_path(const std::string& title, const std::string& filter,
                                    const std::string& default_name);

}  // namespace engine
