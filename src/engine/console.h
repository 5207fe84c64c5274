// The debug console: one line of text a call, to stderr, and to any listener (the on-screen terminal, tests).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class RValue;

void show_debug_message(std::string_view text);
inline void show_debug_message(const char* text) { show_debug_message(std::string_view(text)); }
inline void show_debug_message(const std::string& text) { show_debug_message(std::string_view(text)); }
// The value's text form, as `string` gives it.
void show_debug_message(const RValue& value);

// Receives every console line (after it is written to stderr). Returns an id for removing it.
using ConsoleListener = std::function<void(std::string_view line)>;
int console_add_listener(ConsoleListener listener);
void console_remove_listener(int id);
// Stops (false) or resumes writing console lines to stderr; listeners hear them either way.
void console_set_echo(bool echo);

}  // namespace engine
