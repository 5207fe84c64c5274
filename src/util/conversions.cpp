/*
 * Hashes integers with two multiply-and-shift rounds, and converts between numbers, hexadecimal
 * text and packed colours. The colour functions are built on decimal_to_hexadecimal and
 * hexadecimal_string_to_decimal.
 */
#include "util/conversions.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/saturating_integer.h"
#include "engine/compare.h"
#include "engine/strings.h"

namespace qm {

namespace {

// One round of the scramble; the product wraps around in unsigned arithmetic, as two's complement would.
int64_t scramble(int64_t x) {
    const int64_t mixed = (x >> 16) ^ x;
    return static_cast<int64_t>(static_cast<uint64_t>(mixed) * uint64_t{0x45D9F3B});
}

}  // namespace

int64_t int_hash(int64_t value) {
    int64_t x = scramble(value);
    x = scramble(x);
    // A last shift-and-xor after the two rounds mixes the high bits into the low ones once more.
    return (x >> 16) ^ x;
}

int64_t int_hash(double value) {
    // Out-of-range reals saturate rather than invoke an undefined conversion.
    return int_hash(engine::saturating_integer<int64_t>(value));
}

double debug_hue_for_id(double id) {
    const double hash = static_cast<double>(int_hash(id));
    return std::fmod(hash, 255.0);
}

std::string decimal_to_hexadecimal(double value) {
    if (!std::isfinite(value) || value < 0) {
        throw std::invalid_argument(
            fmt::format("decimal_to_hexadecimal: needs a finite number of 0 or more, got {}", value));
    }
    std::string digits;
    // Digits come out least significant first, so each one is put in front. For 255: 15 gives 'F'
    // (code 70), floor(255 / 16) = 15 gives another 'F', then 0 ends the loop, giving "FF".
    while (!engine::eq(value, 0.0)) {
        const int d = static_cast<int>(std::fmod(value, 16.0));
        digits.insert(digits.begin(), static_cast<char>(d < 10 ? d + 48 : d + 55));
        value = std::floor(value / 16.0);
    }
    return digits.empty() ? std::string("0") : digits;
}

std::string color_to_rgb_hexadecimal_string(int64_t colour) {
    std::string out;
    for (const int shift : {0, 8, 16}) {
        std::string part = decimal_to_hexadecimal(static_cast<double>((colour >> shift) & 0xFF));
        // Each channel is padded to two digits, so 0x0000FF gives "FF", "00", "00", which makes
        // "FF0000".
        if (part.size() < 2) part.insert(part.begin(), '0');
        out += part;
    }
    return out;
}

double hexadecimal_string_to_decimal(std::string_view text) {
    const int64_t n = engine::string_length(text);
    double result = 0;
    for (int64_t i = 0; i < n; ++i) {
        // Reads from the last character back (positions n down to 1), so i is the digit's power of
        // 16. For example, "1F" gives 15 + 1 * 16 = 31.
        const int64_t c = engine::string_ord_at(text, n - i);
        double digit = 0;
        if (c >= 48 && c <= 57) {
            digit = static_cast<double>(c - 48);
        } else if (c >= 97 && c <= 102) {
            digit = static_cast<double>(c - 87);
        } else if (c >= 65 && c <= 70) {
            digit = static_cast<double>(c - 55);
        }
        result = result + digit * std::pow(16.0, static_cast<double>(i));
    }
    return result;
}

double color_from_hexadecimal_string(std::string_view text) {
    const int64_t n = engine::string_length(text);
    const auto pair = [&](int64_t start) {
        return std::trunc(hexadecimal_string_to_decimal(engine::string_copy(text, start, 2)));
    };
    double red = 0;
    double green = 0;
    double blue = 0;
    // Pairs start at positions 1, 3 and 5. "FF8000" gives 255 + 128 * 256 + 0 = 33023. A shorter
    // text leaves the later channels at 0.
    if (n >= 2) red = pair(1);
    if (n >= 4) green = pair(3);
    if (n >= 6) blue = pair(5);
    return red + green * 256 + blue * 65536;
}

double inv_lerp(double a, double b, double value) {
    const double span = b - a;
    const double offset = value - a;
    // When a equals b, the span is 0 and the division gives an infinity, or NaN when value also
    // equals a.
    return offset / span;
}

}  // namespace qm
