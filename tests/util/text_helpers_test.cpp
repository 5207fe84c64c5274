/*
 * Checks the text helpers on fixed inputs: splitting, trimming, joining, padding by count and by
 * alignment, prefix and suffix tests, removal of markup tags, and the conversions and code names
 * of the platform helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/markup.h"
#include "util/platform_names.h"
#include "util/text_helpers.h"

namespace {

using engine::RValue;
using Pieces = std::vector<std::string>;

TEST(TextHelpers, SplitKeepsEmptyPiecesAndMatchesWholeDelimiters) {
    struct Case {
        std::string str, delimiter;
        Pieces pieces;
    };
    // Matches are found left to right without overlap, so "aaa" split by "aa" gives "" then "a";
    // an empty delimiter leaves the string whole, and an empty string gives one empty piece.
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {",a,", ",", {"", "a", ""}},
        {"", ",", {""}},
        {"abc", "", {"abc"}},
        {"a::b:c", "::", {"a", "b:c"}},
        {"aaa", "aa", {"", "a"}},
        {"key=a=b", "=", {"key", "a", "b"}},
        {"é,ü", ",", {"é", "ü"}},
    };
    for (const auto& c : cases) EXPECT_EQ(qm::string_split(c.str, c.delimiter), c.pieces) << c.str;
}

TEST(TextHelpers, TrimRemovesOnlyTheFourWhiteSpaceCharacters) {
    // Only space, tab, carriage return and line feed count as white space; vertical tab and form
    // feed are kept.
    EXPECT_EQ(qm::string_trim("  x y \r\n"), "x y");
    EXPECT_EQ(qm::string_trim(" \t\r\n "), "");
    EXPECT_EQ(qm::string_trim("\xC2\xA0x"), "\xC2\xA0x");  // a no-break space stays
    EXPECT_EQ(qm::string_trim("\vx\f"), "\vx\f");
    EXPECT_EQ(qm::string_trim_start("  a "), "a ");
    EXPECT_EQ(qm::string_trim_end("  a "), "  a");
}

TEST(TextHelpers, JoinUsesTextFormsAndTheLastSeparator) {
    // The last separator goes only before the final item; with a single item, neither separator
    // appears.
    EXPECT_EQ(qm::string_join_array(std::vector<std::string>{"a", "b", "c"}, ", ", " and "), "a, b and c");
    EXPECT_EQ(qm::string_join_array(std::vector<std::string>{"a", "b"}, ", ", " and "), "a and b");
    EXPECT_EQ(qm::string_join_array(std::vector<std::string>{"a"}, ", ", " and "), "a");
    EXPECT_EQ(qm::string_join_array(std::vector<std::string>{}, ", "), "");
    const RValue mixed = RValue::array({RValue(1), RValue(2.5), RValue("x")});
    // Numbers are written in their text form: whole values without decimals and others with two,
    // so 2.5 becomes "2.50". An undefined last separator acts as if none was given.
    EXPECT_EQ(qm::string_join_array(mixed, ", "), "1, 2.50, x");
    EXPECT_EQ(qm::string_join_array(mixed, ", ", RValue()), "1, 2.50, x");
    EXPECT_EQ(qm::string_join_array(std::vector<double>{1, 0.5}, "|"), "1|0.50");
}

TEST(TextHelpers, PaddingCountsCharactersAndNeverShortens) {
    // Lengths count characters, so "é" counts as one, and a longer input is returned whole, as
    // with 2024 at width 2.
    EXPECT_EQ(qm::string_pad_left(RValue(7), 2, "0"), "07");
    EXPECT_EQ(qm::string_pad_left("12345", 3), "12345");
    // An empty pad text pads with spaces, and a longer pad text is repeated whole, so padding "ab"
    // to 5 with "xy" ends at six characters.
    EXPECT_EQ(qm::string_pad_right("ab", 4, ""), "ab  ");
    EXPECT_EQ(qm::string_pad_right("ab", 5, "xy"), "abxyxy");
    // Of the three extra characters, two go on the left and one on the right.
    EXPECT_EQ(qm::string_pad_left_and_right("ab", 5), "  ab ");
    EXPECT_EQ(qm::string_pad_right("é", 3, "."), "é..");
    EXPECT_EQ(qm::string_pad_left(RValue(2024), 2, "0"), "2024");
    EXPECT_EQ(qm::string_pad_left(RValue(0.5), 5), " 0.50");
}

TEST(TextHelpers, PadByAlignmentReturnsUnmatchedInputUnconverted) {
    // Alignment 0 pads on the right, 1 on both sides and 2 on the left, and a value within a small
    // tolerance of 2 counts as 2. Alignment 3 matches none of these and returns the input
    // unpadded.
    EXPECT_EQ(qm::string_pad("ab", 4, RValue(0)).to_string(), "ab  ");
    EXPECT_EQ(qm::string_pad("ab", 4, RValue(1)).to_string(), " ab ");
    EXPECT_EQ(qm::string_pad("ab", 4, RValue(2.000001)).to_string(), "  ab");
    EXPECT_EQ(qm::string_pad("ab", 5, RValue(3)).to_string(), "ab");
    // An undefined alignment returns the input as it was, still a number rather than a string.
    const RValue unmatched = qm::string_pad(RValue(5), 3, RValue());
    ASSERT_TRUE(unmatched.is_real());
    EXPECT_EQ(unmatched.real_value(), 5);
}

TEST(TextHelpers, PrefixAndSuffixTests) {
    // An empty prefix or suffix always matches, but contains with an empty needle is false; all
    // these tests are case-sensitive.
    EXPECT_TRUE(qm::string_starts_with("abc", ""));
    EXPECT_TRUE(qm::string_ends_with("", ""));
    EXPECT_FALSE(qm::string_contains("abc", ""));
    EXPECT_TRUE(qm::string_contains("abc", "bc"));
    EXPECT_FALSE(qm::string_starts_with("ab", "abc"));
    EXPECT_FALSE(qm::string_starts_with("ABC", "a"));
    EXPECT_EQ(qm::string_remove_prefix("#ff8800", "#"), "ff8800");
    EXPECT_EQ(qm::string_remove_prefix("ff8800", "#"), "ff8800");
    // Removal happens only when the text really starts or ends with the given part.
    EXPECT_EQ(qm::string_remove_postfix("level.json", ".json"), "level");
    EXPECT_EQ(qm::string_remove_postfix("a", "abc"), "a");
}

TEST(Markup, StripsTagsAndKeepsDoubledBrackets) {
    struct Case {
        std::string text, result;
    };
    // A doubled bracket gives one literal bracket, and a tag runs from a "[" to the next "]" and
    // is dropped, so "[a[b]c" keeps only "c".
    const Case cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"[#dddd55]Warning:[/c] 2024_03_05_14_07_09 M", "Warning: 2024_03_05_14_07_09 M"},
        {"[[", "["},
        {"a[[b]", "a[b]"},
        {"[[[", "["},
        {"]", "]"},
        {"x[", "x["},
        {"a[b", "a[b"},
        {"a[b]c[d", "ac[d"},
        {"[a[b]c", "c"},
        {"a[]b", "ab"},
        {"[#ff0000]é[/c]ü", "éü"},
    };
    for (const auto& c : cases) EXPECT_EQ(qm::utils_scribble_remove_tags(c.text), c.result) << c.text;
}

}  // namespace

namespace {

TEST(PlatformNames, NumpadKeysConversionsAndCodeNames) {
    // Digits 0 to 9 map to 96 to 105, near-integers are accepted, and anything else gives no
    // value.
    EXPECT_EQ(qm::get_numpad_key(engine::RValue(0)), 96);
    EXPECT_EQ(qm::get_numpad_key(engine::RValue(9)), 105);
    EXPECT_EQ(qm::get_numpad_key(engine::RValue(3.000001)), 99);
    EXPECT_FALSE(qm::get_numpad_key(engine::RValue(10)).has_value());
    EXPECT_EQ(qm::try_string_to_real(engine::RValue("3.5")), 3.5);
    EXPECT_FALSE(qm::try_string_to_real(engine::RValue("x")).has_value());
    EXPECT_EQ(qm::try_string_to_real(engine::RValue(7)), 7);
    // Known OS codes give their names and -1 gives "os_unknown", while an unlisted code such as 2
    // gives no value.
    EXPECT_EQ(qm::os_type_to_string(engine::RValue(0)), "os_windows");
    EXPECT_EQ(qm::os_type_to_string(engine::RValue(6)), "os_linux");
    EXPECT_EQ(qm::os_type_to_string(engine::RValue(-1)), "os_unknown");
    EXPECT_FALSE(qm::os_type_to_string(engine::RValue(2)).has_value());
    EXPECT_EQ(qm::os_browser_to_string(engine::RValue(-1)), "browser_not_a_browser");
    EXPECT_FALSE(qm::os_browser_to_string(engine::RValue(7)).has_value());
}

}  // namespace
