/*
 * Checks the JSON writer and reader against fixed texts. The writer has a spaced form, a compact
 * form and a pretty form. The first two write whole reals with ".0", while the pretty form writes
 * them bare. The writer throws on method values and on self-holding records. json_parse reads
 * true, false and null as reals and a null pointer, while json_parse_data keeps booleans and makes
 * null undefined. Errors name line and column, nesting beyond kJsonMaxDepth is refused, and writer
 * output reads back to the same text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/json.h"

namespace {

using namespace engine;

// Fields are set in the listed order, and the writer keeps that order.
RValue record(std::initializer_list<std::pair<const char*, RValue>> fields) {
    RValue r = RValue::record();
    for (const auto& [name, value] : fields) r.struct_value().set(name, value);
    return r;
}

TEST(JsonWriter, PlatformFormOfARecord) {
    RValue nested = record({{"openness", 0.5}, {"count", 3.0}});
    RValue trial = record({{"user_id", ""},
                           {"seed", 4294967295.0},
                           {"score", 2.0 / 3.0},
                           {"name", "a \"b\"\n"},
                           {"config_version", RValue()},
                           {"traits", nested}});
    // The empty string stays "", undefined becomes null, quotes and the newline are escaped, and
    // the nested record uses the same spaced layout.
    EXPECT_EQ(json_stringify(trial),
              "{ \"user_id\": \"\", \"seed\": 4294967295.0, \"score\": 0.66666666666666662965923251249478, "
              "\"name\": \"a \\\"b\\\"\\n\", \"config_version\": null, "
              "\"traits\": { \"openness\": 0.5, \"count\": 3.0 } }");
    EXPECT_EQ(json_stringify_compact(trial),
              "{\"user_id\":\"\",\"seed\":4294967295.0,\"score\":0.66666666666666662965923251249478,"
              "\"name\":\"a \\\"b\\\"\\n\",\"config_version\":null,\"traits\":{\"openness\":0.5,\"count\":3.0}}");
}

TEST(JsonWriter, ScalarsAndContainers) {
    struct Case {
        RValue value;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {RValue(3.0), "3.0"},
        {RValue(-0.0), "-0.0"},
        {RValue(0.1), "0.10000000000000000555111512312578"},
        {RValue(1e21), "1000000000000000000000.0"},
        {RValue(1e40), "1.0000000000000000303786028427004e+40"},
        {RValue(1.5e-7), "1.4999999999999999321221677388294e-07"},
        {RValue(std::nan("")), "\"nan\""},
        {RValue(inf), "\"infinity\""},
        {RValue(-inf), "\"-infinity\""},
        {RValue(true), "true"},
        {RValue::int64(-12), "-12"},
        {RValue(PointerValue::Null), "null"},
        {RValue("tab\there\x01"), "\"tab\\there\\u0001\""},
        {RValue::array({RValue(1.0), RValue("x")}), "[ 1.0, \"x\" ]"},
        {RValue::array(), "[ ]"},
        {RValue::record(), "{ }"},
    };
    for (const Case& c : cases) EXPECT_EQ(json_stringify(c.value), c.text);

    RValue method = make_method([](const RValue&, std::span<const RValue>) { return RValue(); });
    // A method value has no JSON form, so the writer throws.
    EXPECT_THROW(json_stringify(record({{"f", method}})), JsonError);

    // A record that holds itself is refused instead of recursing without end.
    RValue loop = RValue::record();
    loop.struct_value().set("self", loop);
    EXPECT_THROW(json_stringify(loop), JsonError);
    loop.struct_value().remove("self");  // break the cycle so the record is freed
}

TEST(JsonWriter, PrettyLevelListLayout) {
    // Each backslash in the strings is doubled on output.
    RValue levels = RValue::array({RValue("levels_a\\level_1.txt"), RValue("levels_a\\level_2.txt")});
    EXPECT_EQ(json_stringify_pretty(record({{"levels", levels}})),
              "{\n"
              "    \"levels\" : [\n"
              "        \"levels_a\\\\level_1.txt\",\n"
              "        \"levels_a\\\\level_2.txt\"\n"
              "    ]\n"
              "}");
    // In pretty form, empty containers print as [] and {} with no inner space, unlike "[ ]" in the
    // spaced form.
    EXPECT_EQ(json_stringify_pretty(record({{"levels", RValue::array()}})), "{\n    \"levels\" : []\n}");
    EXPECT_EQ(json_stringify_pretty(record({{"n", 3.0}, {"x", 0.25}, {"e", RValue::record()}})),
              "{\n    \"n\" : 3,\n    \"x\" : 0.25,\n    \"e\" : {}\n}");
}

TEST(JsonReader, TwoFlavoursOfBooleansAndNull) {
    const char* text = R"({"z": 1, "a": [true, false, null], "s": "\u00e9\n", "n": {"k": -2.5e1}})";
    RValue platform = json_parse(text);
    ASSERT_TRUE(platform.is_struct());
    EXPECT_EQ(platform.struct_value().names(), (std::vector<std::string>{"z", "a", "s", "n"}));  // text order
    const Array& a = platform.struct_value().get("a").array_value();
    // In this flavour, true and false become the reals 1 and 0, and null becomes a null pointer.
    EXPECT_TRUE(a[0].is_real());
    EXPECT_EQ(a[0].real_value(), 1.0);
    EXPECT_EQ(a[1].real_value(), 0.0);
    EXPECT_TRUE(a[2].is_pointer());
    EXPECT_EQ(a[2].pointer_value(), PointerValue::Null);
    EXPECT_EQ(platform.struct_value().get("s").string_value(), "\xc3\xa9\n");
    EXPECT_EQ(platform.struct_value().get("n").struct_value().get("k").real_value(), -25.0);
    EXPECT_TRUE(platform.struct_value().get("z").is_real());

    RValue data = json_parse_data(text);
    const Array& b = data.struct_value().get("a").array_value();
    EXPECT_TRUE(b[0].is_bool());
    EXPECT_TRUE(b[0].bool_value());
    EXPECT_FALSE(b[1].bool_value());
    EXPECT_TRUE(b[2].is_undefined());

    EXPECT_EQ(json_parse("42").real_value(), 42.0);  // scalars at the top level parse too
    EXPECT_EQ(json_parse("\xEF\xBB\xBF[1]").array_value().size(), 1u);  // a UTF-8 signature is skipped
    // A repeated key keeps its last value.
    EXPECT_EQ(json_parse("{\"k\": 1, \"k\": 2}").struct_value().get("k").real_value(), 2.0);
}

TEST(JsonReader, ErrorsNameThePosition) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Lines and columns are 1-based and point at the offending character: the "}" at column 7, or
    // the "2" at column 5 after a complete value.
    const Case cases[] = {
        {"{\"a\": }", "line 1, column 7"},
        {"[1,\n 2,\n x]", "line 3, column 2"},
        {"", "line 1, column 1"},
        {"[1] 2", "line 1, column 5"},
    };
    for (const Case& c : cases) {
        try {
            json_parse(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const PlatformError& e) {  // catchable as any platform error
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
            // Every message starts with "Invalid JSON".
            EXPECT_EQ(std::string(e.what()).rfind("Invalid JSON", 0), 0u) << e.what();
        }
    }
    // Unclosed input fails the data flavour too, as a JsonError.
    EXPECT_THROW(json_parse_data("{"), JsonError);
}

// Text nested deeper than any writer writes is refused with a message, however deep it goes: 200,000 brackets,
// or a reply of a million "[" that never closes.
TEST(JsonReader, NestingDeeperThanTheWritersLimitIsRefused) {
    // Builds depth copies of open, then the innermost value, then depth copies of close: nested(2,
    // "[", "]") gives "[[1.0]]".
    const auto nested = [](std::size_t depth, std::string_view open, std::string_view close,
                           std::string_view innermost = "1.0") {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) text += open;
        text += innermost;
        for (std::size_t i = 0; i < depth; ++i) text += close;
        return text;
    };
    // Exactly kJsonMaxDepth levels is accepted by both readers, and the compact writer reproduces
    // the text exactly.
    const std::string limit = nested(kJsonMaxDepth, "[", "]");
    const RValue deepest = json_parse(limit);
    EXPECT_EQ(json_stringify_compact(deepest), limit);  // what is read can be written back
    EXPECT_NO_THROW(json_parse_data(nested(kJsonMaxDepth, "{\"a\":", "}")));

    // The last case mixes kinds: the outer "[" plus 300 pairs of "{" and "[" make 601 levels.
    const std::string refused[] = {nested(kJsonMaxDepth + 1, "[", "]"), nested(200000, "[", "]"),
                                   nested(200000, "{\"a\":", "}"), std::string(1 << 20, '['),
                                   "[" + nested(300, "{\"k\": [", "]}") + "]"};
    for (const std::string& text : refused) {
        try {
            json_parse_data(text);
            ADD_FAILURE() << "no error for " << text.substr(0, 20);
        } catch (const JsonError& e) {
            // The message is the same fixed text for every input, however deep or unclosed.
            EXPECT_STREQ(e.what(), "Invalid JSON: arrays and objects are nested deeper than 512 levels.");
        }
    }
}

TEST(JsonRoundTrip, WriterOutputReadsBack) {
    RValue original = record({{"a", 0.1}, {"b", RValue::array({RValue(1e-300), RValue("q\"")})}, {"c", -7.0}});
    // Both the spaced and the compact text must parse back to a value that writes the same spaced
    // text as the original.
    for (const std::string& text : {json_stringify(original), json_stringify_compact(original)}) {
        RValue back = json_parse(text);
        EXPECT_EQ(json_stringify(back), json_stringify(original)) << text;
        EXPECT_EQ(back.struct_value().get("a").real_value(), 0.1);  // 32 digits read back to the same double
    }
}

}  // namespace
