/*
 * Checks numeric conversions: an integer hash and the debug hue derived from it, hexadecimal text
 * in both directions, colour values to and from six-digit text, and an unclamped inverse lerp. The
 * hash and hue expectations are fixed reference values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "util/conversions.h"

namespace {

TEST(Conversions, IntHashReferenceValuesAndSign) {
    EXPECT_EQ(qm::int_hash(int64_t{0}), 0);
    // -1 hashes like 0, and every result checked below is non-negative, even for INT64_MIN.
    EXPECT_EQ(qm::int_hash(int64_t{-1}), 0);
    EXPECT_EQ(qm::int_hash(int64_t{1}), 5364745905576871);
    // A fractional input is truncated, so 2.9 hashes as 2.
    EXPECT_EQ(qm::int_hash(2.9), qm::int_hash(int64_t{2}));
    EXPECT_EQ(qm::int_hash(int64_t{100001}), 1523013222500242146);
    for (int64_t v : {int64_t{-123456789}, int64_t{42}, INT64_MIN, INT64_MAX, int64_t{-100000}}) {
        EXPECT_GE(qm::int_hash(v), 0) << v;
    }
}

TEST(Conversions, DebugHuesFollowTheHashAsADouble) {
    EXPECT_EQ(qm::debug_hue_for_id(100001), 81);
    EXPECT_EQ(qm::debug_hue_for_id(100000), 138);
}

TEST(Conversions, HexadecimalDigits) {
    EXPECT_EQ(qm::decimal_to_hexadecimal(0), "0");
    EXPECT_EQ(qm::decimal_to_hexadecimal(255), "FF");
    EXPECT_EQ(qm::decimal_to_hexadecimal(16), "10");
    EXPECT_EQ(qm::decimal_to_hexadecimal(10), "A");
    EXPECT_EQ(qm::decimal_to_hexadecimal(4096), "1000");
    // Empty text reads as 0 and case does not matter. A character that is not a hex digit counts
    // as a zero digit in its place, so "0x1F" is 0, 0, 1, F = 31 and "g1" is 1.
    EXPECT_EQ(qm::hexadecimal_string_to_decimal(""), 0);
    EXPECT_EQ(qm::hexadecimal_string_to_decimal("ff"), 255);
    EXPECT_EQ(qm::hexadecimal_string_to_decimal("FF"), 255);
    EXPECT_EQ(qm::hexadecimal_string_to_decimal("0x1F"), 31);
    EXPECT_EQ(qm::hexadecimal_string_to_decimal("g1"), 1);
    EXPECT_EQ(qm::hexadecimal_string_to_decimal("#FF"), 255);
    EXPECT_EQ(qm::hexadecimal_string_to_decimal("éF"), 15);  // one character, one place
}

// Negative and non-finite input would loop forever; it raises instead.
TEST(Conversions, HexadecimalOfNegativeOrNonFiniteInputRaises) {
    EXPECT_THROW(qm::decimal_to_hexadecimal(-1), std::invalid_argument);
    EXPECT_THROW(qm::decimal_to_hexadecimal(1.0 / 0.0), std::invalid_argument);
    EXPECT_THROW(qm::decimal_to_hexadecimal(0.0 / 0.0), std::invalid_argument);
    // Fractions are dropped, so 2.5 gives 2.
    EXPECT_EQ(qm::decimal_to_hexadecimal(2.5), "2");
}

TEST(Conversions, ColourTextRoundTripsForEveryColour) {
    EXPECT_EQ(qm::color_to_rgb_hexadecimal_string(0), "000000");
    // Red is the low byte but is written first: 255 becomes FF0000 and 16711680 becomes 0000FF.
    EXPECT_EQ(qm::color_to_rgb_hexadecimal_string(255), "FF0000");
    EXPECT_EQ(qm::color_to_rgb_hexadecimal_string(16711680), "0000FF");
    // Bits above the 24 colour bits are ignored.
    EXPECT_EQ(qm::color_to_rgb_hexadecimal_string(0x1DDDDDD), "DDDDDD");
    // The reverse direction: "563412" is red 0x56, green 0x34 and blue 0x12, which makes 0x123456
    // = 1193046.
    EXPECT_EQ(qm::color_from_hexadecimal_string("563412"), 1193046);
    // A trailing unpaired digit adds nothing, so FFF reads only FF, as red.
    EXPECT_EQ(qm::color_from_hexadecimal_string("FFF"), 255);
    // # takes a place as a zero digit, so the pairs are #F = 15, F0 = 240 and 00.
    EXPECT_EQ(qm::color_from_hexadecimal_string("#FF0000"), 15 + 240 * 256);
    // Stepping by 997 samples the whole 24-bit range, and each text must have six digits.
    for (int64_t c = 0; c <= 0xFFFFFF; c += 997) {
        const std::string text = qm::color_to_rgb_hexadecimal_string(c);
        ASSERT_EQ(text.size(), 6u);
        ASSERT_EQ(qm::color_from_hexadecimal_string(text), static_cast<double>(c)) << c;
    }
    EXPECT_EQ(qm::color_from_hexadecimal_string(qm::color_to_rgb_hexadecimal_string(0xFFFFFF)), 0xFFFFFF);
}

TEST(Conversions, InverseLerpIsUnclamped) {
    EXPECT_EQ(qm::inv_lerp(10, 20, 15), 0.5);
    EXPECT_EQ(qm::inv_lerp(10, 20, 25), 1.5);
    // Equal ends divide by zero.
    EXPECT_TRUE(std::isinf(qm::inv_lerp(1, 1, 2)));
}

}  // namespace
