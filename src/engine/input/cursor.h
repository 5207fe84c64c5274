// The window's mouse cursor, the clipboard and opening a web page in the browser. Headless, the cursor is
// only remembered and the clipboard lives inside the process.
#pragma once

#include <string>

namespace engine {

constexpr int cr_default = 0;
constexpr int cr_none = -1;
constexpr int cr_arrow = -2;
constexpr int cr_cross = -3;
constexpr int cr_beam = -4;
constexpr int cr_size_nesw = -6;
constexpr int cr_size_ns = -7;
constexpr int cr_size_nwse = -8;
constexpr int cr_size_we = -9;
constexpr int cr_uparrow = -10;
constexpr int cr_hourglass = -11;
constexpr int cr_drag = -12;
constexpr int cr_handpoint = -21;
constexpr int cr_size_all = -22;

void window_set_cursor(int cursor);
int window_get_cursor();
inline void cursor_set(int cursor) { window_set_cursor(cursor); }

void clipboard_set_text(const std::string& text);
std::string clipboard_get_text();
bool clipboard_has_text();

// Opens an http(s) address in the user's browser. Other schemes are refused (false, with a message), so
// that text from data can never start a program or open a local file.
bool url_open(const std::string& url);

}  // namespace engine
