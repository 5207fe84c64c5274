/*
 * Implements the text helpers over byte views, while counting lengths in characters through
 * engine::string_length. The private pad routine serves the three padding entry points and
 * string_pad, which chooses among them by alignment code. Split, trim and the prefix and suffix
 * helpers read string_view arguments and return new strings. Joining an RValue array unwraps it
 * and forwards to the typed template in the header.
 */
#include "util/text_helpers.h"

#include "engine/ds_registry.h"
#include "engine/strings.h"

namespace qm {

namespace {

bool is_white(char c) { return c == '\n' || c == '\r' || c == '\t' || c == ' '; }

enum class PadSide { Right, Left, Both };

// Counting characters once and adding the pad text's count per pass keeps padding linear.
std::string pad(const engine::RValue& value, double length, std::string_view pad_char, PadSide side) {
    std::string text = value.to_string();
    // An empty pad text would add nothing on each pass, and the loop below would never end.
    if (pad_char.empty()) pad_char = " ";
    const double step = static_cast<double>(engine::string_length(pad_char));
    double count = static_cast<double>(engine::string_length(text));
    // Also returns the text unchanged when length is NaN, because every comparison with NaN is
    // false.
    if (!(count < length)) return text;
    std::string front;
    std::string back;
    // Left and Both grow the front first. Example with Both: "ab", length 5, pad "-": front "-"
    // (count 3), back "-" (count 4), front "--" (count 5), giving "--ab-". A multi-character pad
    // can overshoot: Right with "ab", 5 and "xy" gives "abxyxy", which is 6 characters.
    while (count < length) {
        if (side == PadSide::Right) {
            back += pad_char;
            count += step;
        } else {
            front += pad_char;
            count += step;
            if (side == PadSide::Both && count < length) {
                back += pad_char;
                count += step;
            }
        }
    }
    std::string out;
    out.reserve(front.size() + text.size() + back.size());
    out += front;
    out += text;
    out += back;
    return out;
}

}  // namespace

// Example: "a,,b," split on "," gives "a", "", "b", "". Matches do not overlap, so "aaa" split on
// "aa" gives "" and "a".
std::vector<std::string> string_split(std::string_view str, std::string_view delimiter) {
    std::vector<std::string> pieces;
    if (delimiter.empty()) {
        pieces.emplace_back(str);
        return pieces;
    }
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = str.find(delimiter, from);
        if (at == std::string_view::npos) break;
        pieces.emplace_back(str.substr(from, at - from));
        // Resumes after the whole delimiter, so a delimiter is never part of any piece.
        from = at + delimiter.size();
    }
    pieces.emplace_back(str.substr(from));
    return pieces;
}

std::string string_trim_start(std::string_view str) {
    std::size_t i = 0;
    while (i < str.size() && is_white(str[i])) ++i;
    return std::string(str.substr(i));
}

std::string string_trim_end(std::string_view str) {
    std::size_t n = str.size();
    while (n > 0 && is_white(str[n - 1])) --n;
    return std::string(str.substr(0, n));
}

// Trimming the end first and then the start gives the same result as the other order.
std::string string_trim(std::string_view str) { return string_trim_start(string_trim_end(str)); }

std::string string_join_array(const engine::RValue& array, std::string_view separator,
                              const engine::RValue& last_separator) {
    if (!array.is_array()) return {};
    // A defined last separator of any type is used in its text form; a number, for example,
    // becomes its string.
    const std::string last = last_separator.is_undefined() ? std::string(separator) : last_separator.to_string();
    return string_join_array(array.array_value(), separator, std::string_view(last));
}

std::string string_join_list(int list, std::string_view separator) {
    // The list is found by its handle, and each element is read by index in turn.
    const engine::DsList& items = engine::ds_list(list);
    std::string out;
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += items.find_value(static_cast<double>(i)).to_string();
        if (i + 1 < n && !separator.empty()) out += separator;
    }
    return out;
}

std::string string_pad_right(const engine::RValue& str, double length, std::string_view pad_char) {
    return pad(str, length, pad_char, PadSide::Right);
}

std::string string_pad_left(const engine::RValue& str, double length, std::string_view pad_char) {
    return pad(str, length, pad_char, PadSide::Left);
}

std::string string_pad_left_and_right(const engine::RValue& str, double length, std::string_view pad_char) {
    return pad(str, length, pad_char, PadSide::Both);
}

engine::RValue string_pad(const engine::RValue& str, double length, const engine::RValue& halign,
                          std::string_view pad_char) {
    // fa_left pads on the right, because left-aligned text keeps its padding after it. fa_right
    // pads on the left.
    if (engine::values_equal(halign, engine::RValue(fa_left))) return string_pad_right(str, length, pad_char);
    if (engine::values_equal(halign, engine::RValue(fa_center))) {
        return string_pad_left_and_right(str, length, pad_char);
    }
    if (engine::values_equal(halign, engine::RValue(fa_right))) return string_pad_left(str, length, pad_char);
    // Returns the original value untouched, so a number stays a number.
    return str;
}

// Byte comparisons below give the same answers as character comparisons: UTF-8 is self-synchronising, so a
// whole-text match at the start or end of another text lines up with character boundaries.
bool string_starts_with(std::string_view str, std::string_view prefix) { return str.starts_with(prefix); }

bool string_ends_with(std::string_view str, std::string_view suffix) { return str.ends_with(suffix); }

// The empty check is needed because find of an empty view returns 0, which would make any text
// contain it.
bool string_contains(std::string_view str, std::string_view substr) {
    return !substr.empty() && str.find(substr) != std::string_view::npos;
}

std::string string_remove_prefix(std::string_view str, std::string_view prefix) {
    // Removes at most one copy: "aab" without the prefix "a" becomes "ab".
    if (str.starts_with(prefix)) str.remove_prefix(prefix.size());
    return std::string(str);
}

std::string string_remove_postfix(std::string_view str, std::string_view postfix) {
    if (str.ends_with(postfix)) str.remove_suffix(postfix.size());
    return std::string(str);
}

}  // namespace qm
