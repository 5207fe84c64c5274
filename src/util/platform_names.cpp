/*
 * Turns platform values into optional results: a digit into a numpad key code, a text into a
 * number, a prompt answer into a number, and operating-system and browser codes into their
 * constant names. Codes and digits are compared with engine::values_equal. The conversions catch
 * the platform's error and return nullopt instead of letting it escape.
 */
#include "util/platform_names.h"

#include <utility>

#include "engine/dialogs.h"
#include "engine/strings.h"

namespace qm {

namespace {

template <std::size_t N>
std::optional<std::string> lookup(const std::pair<int, const char*> (&table)[N], const engine::RValue& code) {
    for (const auto& [number, name] : table) {
        if (engine::values_equal(code, engine::RValue(number))) return std::string(name);
    }
    return std::nullopt;
}

// Tested in this order, as the platform's equality may match a value to more than one entry only in order.
constexpr std::pair<int, const char*> os_types[] = {
    {0, "os_windows"}, {24, "os_gxgames"}, {6, "os_linux"}, {1, "os_macosx"},  {3, "os_ios"},
    {20, "os_tvos"},   {4, "os_android"},  {14, "os_ps4"},  {22, "os_ps5"},    {23, "os_gdk"},
    {21, "os_switch"}, {-1, "os_unknown"},
};

constexpr std::pair<int, const char*> browsers[] = {
    {-1, "browser_not_a_browser"}, {0, "browser_unknown"},       {1, "browser_ie"},
    {10, "browser_ie_mobile"},     {2, "browser_firefox"},       {3, "browser_chrome"},
    {4, "browser_safari"},         {5, "browser_safari_mobile"}, {6, "browser_opera"},
    {9, "browser_tizen"},          {8, "browser_windows_store"},
};

}  // namespace

std::optional<int> get_numpad_key(const engine::RValue& digit) {
    for (int d = 0; d <= 9; ++d) {
        // The digits are compared in turn: 3 gives 99, and a value that matches no digit gives
        // nullopt.
        if (engine::values_equal(digit, engine::RValue(d))) return 96 + d;
    }
    return std::nullopt;
}

std::optional<double> try_string_to_real(const engine::RValue& text) {
    try {
        return text.to_real();
    } catch (const engine::PlatformError&) {
        return std::nullopt;
    }
}

std::optional<double> ask_number(std::string_view prompt, const engine::RValue& default_value) {
    const std::string preset = default_value.to_string();
    for (;;) {
        // The preset is the same every round, so the prompt reopens with the default text, not the
        // rejected answer.
        const std::string answer = engine::get_string(prompt, preset);
        if (answer.empty()) return std::nullopt;
        try {
            return engine::string_to_real(answer);
        } catch (const engine::PlatformError&) {
            // An unreadable answer that differs from the preset loops back and asks again.
            if (answer == preset) return std::nullopt;
        }
    }
}

std::optional<std::string> os_type_to_string(const engine::RValue& code) { return lookup(os_types, code); }

std::optional<std::string> os_browser_to_string(const engine::RValue& code) { return lookup(browsers, code); }

}  // namespace qm
