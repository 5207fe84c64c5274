/*
 * Helpers behind some of the language's array and string built-ins, raising the platform's
 * PlatformError messages. element_at and text_of give every function the same bounds check and
 * text conversion. The string functions measure in characters through the engine's string_length
 * and string_copy. execute_function_with_array_of_args passes an array's elements to a function
 * value's call, capped at kMaxCallArguments.
 */
#include "expr/internal_misc.h"

#include <array>
#include <fmt/format.h>

#include "engine/strings.h"

namespace qm {

using engine::Array;
using engine::PlatformError;
using engine::RValue;

namespace {

// The platform's checked element read.
const RValue& element_at(const Array& array, std::size_t index) {
    // For example, index 3 of a 3-element array throws "index out of bounds request 3 maximum size
    // is 3".
    if (index >= array.size())
        throw PlatformError(fmt::format("index out of bounds request {} maximum size is {}", index, array.size()));
    return array[index];
}

// The text form a string function works on; values without one are the platform's wrong-type error.
std::string text_of(const RValue& value, const char* function) {
    if (value.is_string()) return value.string_value();
    // Numbers and pointers are compared as their to_string text. Any other type, such as an array,
    // throws with the function name passed in.
    if (value.is_numeric() || value.is_pointer()) return value.to_string();
    throw PlatformError(fmt::format("{} argument is of the wrong type ({})", function, value.type_name()));
}

}  // namespace

RValue gml_array_copied(const RValue& array) {
    // Any non-array gets the array_create wording, "expecting a Number", whatever its type.
    if (!array.is_array())
        throw PlatformError(fmt::format("array_create argument 1 incorrect type ({}) expecting a Number",
                                        array.type_name()));
    return RValue::array(array.array_value());
}

RValue gml_array_map(const RValue& array, const RValue& func) {
    if (!array.is_array()) return {};  // no length: nothing compares below it
    Array& items = array.array_value();
    // n is read once, so elements that a callback appends are never visited.
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n; ++i) {
        RValue args[2] = {element_at(items, i), RValue(static_cast<double>(i))};
        RValue result = func.call(args);
        // If a callback empties a 3-element array at i = 0, this read throws "index out of bounds
        // request 0 maximum size is 0" before the assignment could write past the end.
        element_at(items, i);  // the callback may have shortened the array
        items[i] = std::move(result);
    }
    return {};
}

RValue gml_array_mapped(const RValue& array, const RValue& func) {
    RValue copy = gml_array_copied(array);
    gml_array_map(copy, func);
    return copy;
}

RValue gml_array_reduce(const RValue& array, const RValue& func, const RValue& initial) {
    // With [1, 2, 3], an adding func and initial 0, the calls return 1, 3, then 6. A non-array or
    // an empty array returns initial unchanged, which is undefined by default.
    RValue accumulator = initial;
    if (!array.is_array()) return accumulator;
    const Array& items = array.array_value();
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n; ++i) {
        RValue args[2] = {accumulator, element_at(items, i)};
        accumulator = func.call(args);
    }
    return accumulator;
}

RValue gml_string_pad_right(const RValue& value, const RValue& width, const RValue& pad) {
    // A missing or empty pad text pads with single spaces.
    std::string pad_text = pad.is_undefined() ? std::string() : text_of(pad, "string_length");
    if (pad_text.empty()) pad_text.push_back(' ');
    std::string text = value.to_string();
    if (!width.is_numeric()) return RValue(text);  // nothing compares below a missing width
    const double w = width.to_real();
    while (engine::lt(static_cast<double>(engine::string_length(text)), w)) text += pad_text;
    return RValue(text);
}

bool gml_string_starts_with(std::string_view text, std::string_view prefix) {
    const int64_t n = engine::string_length(prefix);
    return n == 0 || engine::string_copy(text, 1, n) == prefix;
}

bool gml_string_ends_with(std::string_view text, std::string_view suffix) {
    const int64_t n = engine::string_length(suffix);
    // Positions are 1-based: for "hello" and "lo" it reads 2 characters from 5 + 1 - 2 = 4, which
    // is "lo".
    return n == 0 || engine::string_copy(text, engine::string_length(text) + 1 - n, n) == suffix;
}

RValue gml_string_starts_with(const RValue& text, const RValue& prefix) {
    std::string p = text_of(prefix, "string_length");
    // An empty prefix returns before the text is converted, so a text of any type then gives true
    // without an error.
    if (p.empty()) return RValue(true);
    return RValue(gml_string_starts_with(std::string_view(text_of(text, "string_copy")), std::string_view(p)) ? 1.0 : 0.0);
}

RValue gml_string_ends_with(const RValue& text, const RValue& suffix) {
    std::string s = text_of(suffix, "string_length");
    if (s.empty()) return RValue(true);
    return RValue(gml_string_ends_with(std::string_view(text_of(text, "string_copy")), std::string_view(s)) ? 1.0 : 0.0);
}

RValue execute_function_with_array_of_args(const RValue& func, const RValue& args) {
    if (!args.is_array()) throw PlatformError("trying to index variable that is not an array");
    const Array& items = args.array_value();
    // With 20 elements n is 15, and only the first 15 go into the span passed to the call.
    const std::size_t n = std::min(items.size(), kMaxCallArguments);
    std::array<RValue, kMaxCallArguments> passed;
    for (std::size_t i = 0; i < n; ++i) passed[i] = element_at(items, i);
    return func.call(std::span<const RValue>(passed.data(), n));
}

}  // namespace qm
