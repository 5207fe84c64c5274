// JSON text to values and back.
//
// Readers (objects become structs with the key order of the text, arrays become arrays, numbers reals, strings
// strings); they differ in booleans and null:
// - json_parse, the platform's reader: true and false become the reals 1 and 0, null the null pointer;
// - json_parse_data, the data-format reader: booleans stay booleans, null becomes undefined.
// Both raise JsonError, naming the line and column, for text that is not JSON (empty text included), and for
// arrays and objects nested deeper than kJsonMaxDepth.
//
// Writers:
// - json_stringify, the platform's one-line form: `{ "a": 3.0, "b": "x" }` and `[ 1.0, 2.0 ]`; reals with up to 32
//   significant digits and always a decimal point, NaN and the infinities as the strings "nan", "infinity" and
//   "-infinity", undefined and pointers as null, int64s as integers, booleans as true and false;
// - json_stringify_compact: the same values with no blanks at all: `{"a":3.0,"b":"x"}`;
// - json_stringify_pretty, the data-format writer's layout: members and elements on lines of their own, indented
//   by four blanks a level, `"key" : value`, empty containers as `{}` and `[]`, no line break at the end; numbers
//   in their shortest exact form.
// Writers raise JsonError for a method and for nesting deeper than kJsonMaxDepth (a record that contains itself).
#pragma once

#include <string>
#include <string_view>

#include "engine/rvalue.h"

namespace engine {

class JsonError : public PlatformError {
public:
    explicit JsonError(const std::string& message) : PlatformError(message) {}
};

inline constexpr int kJsonMaxDepth = 512;

RValue json_parse(std::string_view text);
RValue json_parse_data(std::string_view text);

std::string json_stringify(const RValue& value);
std::string json_stringify_compact(const RValue& value);
std::string json_stringify_pretty(const RValue& value);

// A JSON string literal of the text (quotes included), escaping '"', '\\' and control characters.
std::string json_quote(std::string_view text);
// A real in the platform's JSON number form ("%.32g", ".0" added to a value without a decimal point).
std::string json_real_text(double value);

}  // namespace engine
