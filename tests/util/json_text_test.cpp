/*
 * Tests the JSON text reformatters: uglify strips white space outside string literals, and
 * beautify breaks and indents by bracket depth, with options for layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/json_text.h"

namespace {

TEST(JsonText, UglifyDropsWhiteSpaceOutsideLiterals) {
    EXPECT_EQ(qm::string_json_uglify("{\n\t\"a b\" : [ 1 ,\r\n 2 ] }"), "{\"a b\":[1,2]}");
    // Escaped quotes and backslashes do not end a literal, and a tab inside a string is kept.
    EXPECT_EQ(qm::string_json_uglify("{ \"k\\\" x\" : \"v\\\\\" , \"t\": \"\tq\" }"),
              "{\"k\\\" x\":\"v\\\\\",\"t\":\"\tq\"}");
    EXPECT_EQ(qm::string_json_uglify(""), "");
    EXPECT_EQ(qm::string_json_beautify(""), "");
}

TEST(JsonText, BeautifyWithDefaults) {
    EXPECT_EQ(qm::string_json_beautify("{\"a\": 1, \"b\": [2, 3]}"),
              "{\n    \"a\": 1,\n    \"b\": [\n        2,\n        3\n    ]\n}");
    // Even an empty container gets one indented blank line.
    EXPECT_EQ(qm::string_json_beautify("{}"), "{\n    \n}");
    EXPECT_EQ(qm::string_json_beautify("[]"), "[\n    \n]");
    // Commas and braces inside a string are not treated as structure.
    EXPECT_EQ(qm::string_json_beautify("{\"a,b\": \"{x}\"}"), "{\n    \"a,b\": \"{x}\"\n}");
}

TEST(JsonText, BeautifyOptions) {
    qm::StringJsonBeautifyOptions options;
    options.newline_before_object = true;
    options.newline_before_array = true;
    // With both options set, the expected output puts no space between the colon and an opening
    // bracket.
    EXPECT_EQ(qm::string_json_beautify("{\"o\":{\"a\":[1]}}", options),
              "{\n    \"o\":{\n        \"a\":[\n            1\n        ]\n    }\n}");

    qm::StringJsonBeautifyOptions spaced;
    spaced.space_before_colon = true;
    EXPECT_EQ(qm::string_json_beautify("{\"a\":1}", spaced), "{\n    \"a\" : 1\n}");
    // Text that is not JSON is still spaced around its colon.
    EXPECT_EQ(qm::string_json_beautify("a:", spaced), "a :");

    qm::StringJsonBeautifyOptions fractional;
    fractional.indent = 2.5;
    fractional.newline_char = "\r\n";
    // Indent width is depth times 2.5 rounded down: 2 spaces at depth 1 and 5 at depth 2.
    EXPECT_EQ(qm::string_json_beautify("[[1]]", fractional), "[\r\n  [\r\n     1\r\n  ]\r\n]");
}

TEST(JsonText, UnbalancedClosingBracketStopsIndentingUntilDepthIsPositive) {
    // The stray "]" takes the depth below zero, so no indent appears until the depth is positive
    // again.
    EXPECT_EQ(qm::string_json_beautify("]1,[2"), "\n]1,\n[\n2");
}

}  // namespace
