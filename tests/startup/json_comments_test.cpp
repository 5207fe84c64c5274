/*
 * Tests that json_remove_comments drops "//" comments while leaving "//" inside quoted strings,
 * including strings with escaped quotes. Text stripped this way parses with json_parse_data.
 */
#include "startup/json_comments.h"

#include <gtest/gtest.h>

#include "engine/json.h"

namespace qm {
namespace {

TEST(JsonComments, LineCommentsGoAndStringsStay) {
    struct Case {
        const char* in;
        const char* out;
    };
    // In the "\r\n" case the comment goes together with its carriage return, leaving a bare "\n".
    const Case cases[] = {
        {"\"url\": \"http://a\", // note", "\"url\": \"http://a\", "},
        {"\"url\": \"http://a\",", "\"url\": \"http://a\","},
        {"// only a comment", ""},
        {"\"x\": 1, // see \"a//b\"", "\"x\": 1, "},             // quotes and "//" inside the comment
        {"\"x\": 1, // see http://host", "\"x\": 1, "},          // a URL in the comment
        {"\"q\": \"say \\\"//\\\" twice\"", "\"q\": \"say \\\"//\\\" twice\""},  // escaped quotes in a string
        {"a\r\n// c\r\nb", "a\r\n\nb"},
        {"a\n\n", "a\n\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(json_remove_comments(c.in), c.out) << c.in;
}

TEST(JsonComments, CommentedDocumentParses) {
    const char* text =
        "{\n"
        "  // the version\n"
        "  \"a\": 1, // one\n"
        "  \"link\": \"https://x.org/{USER_ID}\" // see https://x.org\n"
        "}\n";
    const engine::RValue v = engine::json_parse_data(json_remove_comments(text));
    EXPECT_EQ(v.struct_value().get("link").string_value(), "https://x.org/{USER_ID}");
}

}  // namespace
}  // namespace qm
