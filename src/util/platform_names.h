// Small wrappers that give platform values in the form other subsystems need: numpad key codes, a text-to-number
// conversion that does not raise, and the names of the operating-system and browser codes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/rvalue.h"

namespace qm {

// The key code of a numeric-keypad digit key (96 for 0 to 105 for 9); nullopt for anything but a digit.
std::optional<int> get_numpad_key(const engine::RValue& digit);

// The number a text reads as (a number passes through); nullopt when it reads as none.
std::optional<double> try_string_to_real(const engine::RValue& text);

// Asks for a number in a modal text prompt preset with `default_value`'s text form; nullopt for an empty answer.
// An answer that reads as no number asks again; the preset answer itself failing to read ends with nullopt, since
// asking again would only show the same text (and a non-interactive run would ask forever).
std::optional<double> ask_number(std::string_view prompt, const engine::RValue& default_value);

// "os_windows", "os_linux", ... for an operating-system code; nullopt for a code without a name.
std::optional<std::string> os_type_to_string(const engine::RValue& code);
// "browser_not_a_browser", "browser_unknown", ... for a browser code; nullopt for a code without a name.
std::optional<std::string> os_browser_to_string(const engine::RValue& code);

}  // namespace qm
