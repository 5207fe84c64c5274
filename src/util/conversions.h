// Conversions between numbers, colours and their text forms, a stable integer hash, and inverse interpolation.
// A colour is red in bits 0-7, green in 8-15, blue in 16-23; its text is six hexadecimal digits, red first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// Scrambles an integer into a well-spread, never negative 64-bit integer.
int64_t int_hash(int64_t value);
// A real is truncated toward zero first (2.9 hashes like 2).
int64_t int_hash(double value);

// A hue from 0 to 254 fixed for an instance id (the hash as a double, modulo 255).
double debug_hue_for_id(double id);
// (get_debug_hue_for_instance, the hue of a live instance, is in instance_helpers.h.)

// Six upper-case hexadecimal digits, red, green, blue, without "#".
std::string color_to_rgb_hexadecimal_string(int64_t colour);
// Upper-case digits without leading zeros; "0" for 0. A negative or non-finite value raises instead of
// looping without end.
std::string decimal_to_hexadecimal(double value);
// Reads six hexadecimal digits (upper or lower case) back into a colour; missing pairs read as 0.
double color_from_hexadecimal_string(std::string_view text);
// The value of the text's hexadecimal digits; a character that is no digit counts as 0 and keeps its place.
double hexadecimal_string_to_decimal(std::string_view text);

// (value - a) / (b - a), unclamped.
double inv_lerp(double a, double b, double value);

}  // namespace qm
