// The common text vocabulary: split, trim, join, pad, and prefix and suffix tests. Texts are UTF-8 and every
// length counts characters (code points). All functions are pure and never change their arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/rvalue.h"
#include "util/value_ops.h"

namespace qm {

// Horizontal alignment codes used by padding and text tables.
inline constexpr int fa_left = 0;
inline constexpr int fa_center = 1;
inline constexpr int fa_right = 2;

// The pieces of `str` between occurrences of `delimiter`, empty pieces kept; an empty delimiter gives {str}.
std::vector<std::string> string_split(std::string_view str, std::string_view delimiter);

// White space is exactly line feed, carriage return, tab and space.
std::string string_trim_start(std::string_view str);
std::string string_trim_end(std::string_view str);
std::string string_trim(std::string_view str);

// Every element's text form, `separator` between neighbours and `last_separator` between the last two.
template <class T>
std::string string_join_array(const std::vector<T>& array, std::string_view separator,
                              std::string_view last_separator) {
    std::string out;
    const std::size_t n = array.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += value_text(array[i]);
        if (i + 1 < n) out += (i + 2 < n) ? separator : last_separator;
    }
    return out;
}

template <class T>
std::string string_join_array(const std::vector<T>& array, std::string_view separator) {
    return string_join_array(array, separator, separator);
}

// The same for an RValue that holds an array; a last separator that is undefined means `separator`.
std::string string_join_array(const engine::RValue& array, std::string_view separator,
                              const engine::RValue& last_separator = {});

// Every element's text form of a platform list (by handle), `separator` between neighbours.
std::string string_join_list(int list, std::string_view separator);

// Pads the text form of `str` with `pad_char` (" " when empty) until it has at least `length` characters; a
// pad text of several characters is added whole on each pass. The text is never shortened.
std::string string_pad_right(const engine::RValue& str, double length, std::string_view pad_char = " ");
std::string string_pad_left(const engine::RValue& str, double length, std::string_view pad_char = " ");
std::string string_pad_left_and_right(const engine::RValue& str, double length, std::string_view pad_char = " ");

// Pads by alignment code (fa_left, fa_center, fa_right); any other code (or undefined) returns `str` unchanged
// and not converted to text.
engine::RValue string_pad(const engine::RValue& str, double length, const engine::RValue& halign,
                          std::string_view pad_char = " ");

bool string_starts_with(std::string_view str, std::string_view prefix);
bool string_ends_with(std::string_view str, std::string_view suffix);
// False for an empty `substr`.
bool string_contains(std::string_view str, std::string_view substr);
std::string string_remove_prefix(std::string_view str, std::string_view prefix);
std::string string_remove_postfix(std::string_view str, std::string_view postfix);

}  // namespace qm
