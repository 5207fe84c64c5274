/*
 * Tests derse_read and the schema constructors. A string schema is compared with the value's type
 * name. A tagged struct schema calls its validate method, where an undefined return means success
 * and any other return becomes the error. Numbers, undefined, arrays and plain structs are refused
 * as schemas. verdict reduces each result to its error text or "ok", so each case reads as one
 * message.
 */
#include <gtest/gtest.h>

#include <limits>

#include "iter/derse.h"
#include "iter/derse_schema.h"

namespace qm {
namespace {

using engine::RValue;

// The error text of validating `value` against `schema`, or "ok".
std::string verdict(const RValue& schema, const RValue& value) {
    DerseResult result = derse_read(value, schema);
    return result.is_success() ? "ok" : result.error.to_string();
}

// A record carrying the schema tag field and a validate method, the form derse_read calls into.
RValue tagged_schema(engine::NativeFunction validate) {
    RValue schema = RValue::record();
    schema.struct_value().set("__derse_schema_tag", 0);
    schema.struct_value().set("validate", engine::make_method(std::move(validate)));
    return schema;
}

// The comparison is exact and case-sensitive: "Number" fails, and "integer" is not accepted for a
// number.
TEST(DerseRead, TypeNamesCompareWithTypeofExactly) {
    DerseResult five = derse_read(5, "number");
    EXPECT_TRUE(five.is_success());
    EXPECT_EQ(five.value.to_string(), "5");
    EXPECT_EQ(verdict("number", "5"), "Expected a value of type \"number\", but it was \"string\".");
    EXPECT_EQ(verdict("bool", true), "ok");
    EXPECT_EQ(verdict("bool", 1), "Expected a value of type \"bool\", but it was \"number\".");
    EXPECT_EQ(verdict("Number", 5), "Expected a value of type \"Number\", but it was \"number\".");
    EXPECT_EQ(verdict("integer", 5), "Expected a value of type \"integer\", but it was \"number\".");
}

// A number, undefined and an array are invalid schemas, while DerseSchema() is reported as
// incomplete.
TEST(DerseRead, SchemaKinds) {
    for (const RValue& schema : {RValue(42), RValue(), RValue::array({"number"})}) {
        EXPECT_EQ(verdict(schema, 5), "Invalid schema.");
    }
    EXPECT_EQ(verdict(tagged_schema([](const RValue&, auto) { return RValue("bad"); }), 5), "bad");
    EXPECT_EQ(verdict(tagged_schema([](const RValue&, auto) { return RValue(); }), 5), "ok");
    DerseResult zero = derse_read(5, tagged_schema([](const RValue&, auto) { return RValue(0); }));
    // A validate that returns 0 still fails, and the 0 becomes the error value.
    EXPECT_FALSE(zero.is_success());  // only undefined is a success
    EXPECT_EQ(zero.error.to_string(), "0");
    EXPECT_EQ(verdict(DerseSchema(), 5), "Incomplete schema.");

    // A tagged struct whose validate cannot be called is a programming error that reaches the caller.
    RValue broken = RValue::record();
    broken.struct_value().set("__derse_schema_tag", 0);
    // A tag without a validate method throws rather than returning an error result.
    EXPECT_THROW(derse_read(5, broken), engine::PlatformError);
}

TEST(DerseRead, PlainStructSchemasAreRefusedWithAnError) {
    RValue fields = RValue::record();
    fields.struct_value().set("a", "number");
    EXPECT_EQ(verdict(fields, RValue::record()), "Struct schemas are not supported.");
    // An empty record is refused the same way as a record of field schemas.
    EXPECT_EQ(verdict(RValue::record(), 5), "Struct schemas are not supported.");
    // A method counts as a plain struct, as the platform's struct test holds for methods.
    EXPECT_EQ(verdict(engine::make_method([](const RValue&, auto) { return RValue(); }), 5),
              "Struct schemas are not supported.");
}

// On success the result holds the input itself, so a change to the input array shows in
// result.value.
TEST(DerseRead, SuccessKeepsTheSameReference) {
    RValue array = RValue::array({1});
    DerseResult result = derse_read(array, DerseSchema_Array());
    ASSERT_TRUE(result.is_success());
    array.array_value().emplace_back(2);
    EXPECT_EQ(result.value.array_value().size(), 2u);
}

TEST(DerseSchemas, NumericBounds) {
    struct Case {
        RValue schema;
        RValue value;
        std::string expected;
    };
    const Case cases[] = {
        {DerseSchema_Numeric(), 3.5, "ok"},
        {DerseSchema_Numeric(), true, "ok"},
        {DerseSchema_Numeric(), "a", "Expected a value of a numeric type but got a value of type \"string\"."},
        {DerseSchema_Numeric(0, 10), 0, "ok"},
        {DerseSchema_Numeric(0, 10), 10, "ok"},
        {DerseSchema_Numeric(0, 10), 10.000001, "ok"},
        {DerseSchema_Numeric(0, 10), 11, "Expected a value equal to or less than 10 but got 11."},
        {DerseSchema_Numeric(0, 10), -0.5, "Expected a value equal to or greater than 0 but got -0.50."},
        {DerseSchema_Numeric(0, 10, false, false), 0, "Expected a value greater than 0 but got 0."},
        {DerseSchema_Numeric(0, 10, false, false), 10, "Expected a value less than 10 but got 10."},
        {DerseSchema_Numeric(0, RValue(), false), 0.000001, "Expected a value greater than 0 but got 0.00."},
        {DerseSchema_Numeric(0.5, 0.25), 0.1, "Expected a value equal to or greater than 0.50 but got 0.10."},
        {DerseSchema_Numeric(0.5, 0.25), 0.3, "Expected a value equal to or greater than 0.50 but got 0.30."},
        {DerseSchema_Numeric(0.5, 0.25), 0.7, "Expected a value equal to or less than 0.25 but got 0.70."},
        // NaN compares false with every bound, so it would pass them all; it is refused on its own.
        {DerseSchema_Numeric(), std::numeric_limits<double>::quiet_NaN(), "Expected a number but got NaN."},
        {DerseSchema_Numeric(0, 10), std::numeric_limits<double>::quiet_NaN(), "Expected a number but got NaN."},
        {DerseSchema_Numeric(), std::numeric_limits<double>::infinity(), "ok"},
    };
    for (const Case& c : cases) EXPECT_EQ(verdict(c.schema, c.value), c.expected) << c.value.to_string();

    // Fields are read at every validation.
    RValue schema = DerseSchema_Numeric(0, 10);
    // The bound fields are read at validation time, so changing max_value after construction takes
    // effect.
    schema.struct_value().set("max_value", 20);
    EXPECT_EQ(verdict(schema, 15), "ok");
}

// Length is counted in characters, not bytes, and the third and fourth arguments make a bound
// exclusive.
TEST(DerseSchemas, StringLengthsCountCharacters) {
    EXPECT_EQ(verdict(DerseSchema_String(1), ""),
              "Expected a string of length equal to or greater than 1 but the length was 0.");
    EXPECT_EQ(verdict(DerseSchema_String(1, 1), "\xC3\xA9"), "ok");  // one two-byte character
    EXPECT_EQ(verdict(DerseSchema_String(RValue(), 2, true, false), "ab"),
              "Expected a string of length less than 2 but the length was 2.");
    EXPECT_EQ(verdict(DerseSchema_String(), 5), "Expected a string but got a value of type \"number\".");
}

// The strict default accepts only booleans. The lenient form also accepts numbers, int64,
// undefined, records, "TRUE" and strings that start with a number. It rejects other strings and
// arrays.
TEST(DerseSchemas, Booleans) {
    EXPECT_EQ(verdict(DerseSchema_Boolean(), false), "ok");
    EXPECT_EQ(verdict(DerseSchema_Boolean(), 1), "Expected a boolean value but got a value of type \"number\".");
    const RValue lenient = DerseSchema_Boolean(false);
    for (const RValue& accepted : {RValue(0), RValue(1), RValue(), RValue::record(), RValue("TRUE"),
                                   RValue("3.5 and more words"), RValue::int64(7)}) {
        EXPECT_EQ(verdict(lenient, accepted), "ok") << accepted.to_string();
    }
    EXPECT_EQ(verdict(lenient, "yes"), "Expected a boolean-compatible value but got a value of type \"string\".");
    EXPECT_EQ(verdict(lenient, RValue::array()),
              "Expected a boolean-compatible value but got a value of type \"array\".");
}

// With a maximum length of 1, [1, "a"] is reported for its length, not for its element, because
// the length is checked first. An array schema without an element schema accepts any elements.
TEST(DerseSchemas, ArraysCheckLengthBeforeElements) {
    const RValue numbers = DerseSchema_Array(DerseSchema_Numeric(), 1);
    EXPECT_EQ(verdict(numbers, RValue::array()),
              "Expected an array of length greater than or equal to 1 but the length was 0.");
    EXPECT_EQ(verdict(numbers, RValue::array({1, 2})), "ok");
    EXPECT_EQ(verdict(numbers, RValue::array({1, "a"})),
              "Element at index 1: Expected a value of a numeric type but got a value of type \"string\".");
    EXPECT_EQ(verdict(DerseSchema_Array(DerseSchema_Numeric(), RValue(), 1), RValue::array({1, "a"})),
              "Expected an array of length less than or equal to 1 but the length was 2.");
    // Unlike the other messages, this one prints the type name without quotes.
    EXPECT_EQ(verdict(DerseSchema_Array(), 5), "Expected an array but got a value of type number.");
    EXPECT_EQ(verdict(DerseSchema_Array(), RValue::array({RValue(), "x", RValue::record()})), "ok");

    // Element messages nest.
    const RValue grid = DerseSchema_Array(DerseSchema_Array(DerseSchema_Numeric(0, 1)));
    RValue inner = RValue::array({0, 1, 0.5, 2});
    EXPECT_EQ(verdict(grid, RValue::array({inner})),
              "Element at index 0: Element at index 3: Expected a value equal to or less than 1 but got 2.");

    // A value schema that is no schema object is a programming error.
    EXPECT_THROW(verdict(DerseSchema_Array("number"), RValue::array({1})), engine::PlatformError);
}

// The value passes if any alternative accepts it, so true passes through the numeric schema. The
// failure message counts the schemas tried, and with no array given the message is a different
// one.
TEST(DerseSchemas, Alternatives) {
    const RValue either = DerseSchema_Alternatives(RValue::array({DerseSchema_String(), DerseSchema_Numeric()}));
    EXPECT_EQ(verdict(either, "a"), "ok");
    EXPECT_EQ(verdict(either, 3), "ok");
    EXPECT_EQ(verdict(either, true), "ok");
    EXPECT_EQ(verdict(either, RValue::array()), "The value doesn't conform to any of the given 2 schemas.");
    EXPECT_EQ(verdict(DerseSchema_Alternatives(RValue::array()), 1),
              "The value doesn't conform to any of the given 0 schemas.");
    EXPECT_EQ(verdict(DerseSchema_Alternatives(), 1),
              "The value doesn't conform to any schema: no array of schemas was given.");
}

}  // namespace
}  // namespace qm
