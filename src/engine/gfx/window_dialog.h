// Modal dialogs inside the program's window: nothing else runs until the person answers. Message boxes, yes/no
// questions, the text prompt and the file-path prompts (a path typed in, the default name offered) are boxes
// drawn in the window over a dimmed picture of the game (dialog_screen.h); Enter answers OK or yes, Escape
// cancels or answers no. Every function needs the window mode; without a window they answer at once as a
// non-interactive dialog would.
#pragma once

#include <string>
#include <string_view>

#include "engine/dialogs.h"

namespace engine {

void window_dialog_message(const std::string& text);
bool window_dialog_question(const std::string& text);
// The entered text; "" on cancel (Escape or closing the window).
std::string window_dialog_text(const std::string& prompt, const std::string& default_text);
// A path typed by the person, starting from the default name; "" on cancel.
std::string window_dialog_save_path(const std::string& title, const std::string& filter,
                                    const std::string& default_name);
// A path of an existing file typed by the person; "" on cancel.
std::string window_dialog_open_path(const std::string& title, const std::string& filter,
                                    const std::string& default_name);

// The dialogs interface answered by the person in the window. platform_start installs it in the window mode
// and platform_stop puts the non-interactive dialogs back.
class WindowDialogs final : public Dialogs {
public:
    void show_message(std::string_view text) override;
    bool show_question(std::string_view text) override;
    std::string get_string(std::string_view prompt, std::string_view default_text) override;
    // A path chosen as choose_save_path does: a file that exists is replaced only when the person says so.
    std::string get_save_filename_ext(std::string_view filter, std::string_view default_name,
                                      std::string_view directory, std::string_view title) override;
    std::string get_open_filename_ext(std::string_view filter, std::string_view default_name,
                                      std::string_view directory, std::string_view title) override;
};

}  // namespace engine
