/*
 * Exercises RValue, the engine's dynamic value, and the free functions over it. These cover
 * tolerant equality and ordering, truthiness, text form, arithmetic and bitwise operators with
 * their exact error messages, conversions, shared arrays and structs, method calls and thrown
 * values. The global operator new and its nothrow form are replaced so that each allocation on the
 * calling thread bumps g_allocations, which one test reads before and after a loop of scalar work.
 * Two stress tests build values nested 300,000 deep and a struct of 200,000 fields. expect_error
 * compares the PlatformError text exactly, so message wording is fixed by these tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <limits>
#include <string>
#include <vector>

#include "engine/rvalue.h"

// The replacement below pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts heap allocations in this test program, so a test can show that scalar values never allocate.
namespace {
// Kept per thread, so allocations made by other threads do not change the count a test compares.
thread_local long g_allocations = 0;
}
void* operator new(std::size_t size) {
    ++g_allocations;
    // A zero-byte request is rounded up to one byte, so malloc does not hand back a null pointer
    // that would then be reported as bad_alloc.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both the plain and the sized delete go to free, matching the malloc in every replaced new.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The nothrow form (std::stable_sort's buffer) must come from here too: a runtime that brings its own, as the
// address sanitizer's does, would otherwise hand out memory that the delete above gives to free().
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The nothrow form is counted the same way, but on failure it returns null instead of
    // throwing.
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using engine::PlatformError;
using engine::RValue;

// Expects `fn` to raise PlatformError with exactly `message`.
template <typename Fn>
void expect_error(Fn fn, const std::string& message) {
    // If fn returns normally the test fails; an exception of another type passes through and fails
    // the test as well.
    try {
        fn();
        ADD_FAILURE() << "expected the error: " << message;
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.what(), message);
    }
}

TEST(RValueEquality, NumbersAreTolerant) {
    // 1.000001 lies within the equality tolerance and 1.001 does not, while int64 and bool values
    // compare as their numbers.
    EXPECT_TRUE(engine::values_equal(1.0, 1.000001));
    EXPECT_FALSE(engine::values_equal(1.0, 1.001));
    EXPECT_TRUE(engine::values_equal(RValue::int64(2), 2.000001));
    EXPECT_TRUE(engine::values_equal(true, 1.0));
    EXPECT_TRUE(engine::values_equal(false, RValue::int64(0)));
    // Large int64s compare exactly, not through a rounded double.
    EXPECT_FALSE(engine::values_equal(RValue::int64(9007199254740993), RValue::int64(9007199254740992)));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is unequal even to itself.
    EXPECT_FALSE(engine::values_equal(nan, nan));
}

TEST(RValueEquality, NumberAgainstStringReadsTheLeadingNumber) {
    // The leading number of the string is read, ignoring leading spaces and any trailing text, so
    // "2.5 kg" equals 2.5.
    EXPECT_TRUE(engine::values_equal("1abc", 1.0));
    EXPECT_TRUE(engine::values_equal(1.0, "  1"));
    EXPECT_TRUE(engine::values_equal(2.5, "2.5 kg"));
    EXPECT_TRUE(engine::values_equal(RValue::int64(7), "7"));
    EXPECT_FALSE(engine::values_equal(1.0, "x"));  // no number: unequal, no error
    EXPECT_FALSE(engine::values_equal(1.0, ""));
    // Exactly that value, not within the tolerance.
    EXPECT_FALSE(engine::values_equal(1.0, "1.000001"));
    EXPECT_FALSE(engine::values_equal("1", "1.0"));  // two strings compare by text
    EXPECT_TRUE(engine::values_equal("a", "a"));
}

TEST(RValueEquality, SharedValuesByIdentityAndOddKinds) {
    RValue a = RValue::array();
    RValue b = RValue::array();
    // Arrays compare by identity: two fresh empty arrays differ, while a copy refers to the same
    // array and is equal.
    EXPECT_FALSE(engine::values_equal(a, b));
    RValue a2 = a;
    EXPECT_TRUE(engine::values_equal(a, a2));
    EXPECT_FALSE(engine::values_equal(RValue::record(), RValue::record()));
    RValue f = engine::make_method([](const RValue&, std::span<const RValue>) { return RValue(); });
    EXPECT_TRUE(engine::values_equal(f, RValue(f)));
    EXPECT_TRUE(engine::values_equal(RValue(), RValue()));
    // Undefined equals only undefined, not 0 or the empty string.
    EXPECT_FALSE(engine::values_equal(RValue(), 0.0));
    EXPECT_FALSE(engine::values_equal(RValue(), ""));
    EXPECT_FALSE(engine::values_equal(a, 0.0));
    EXPECT_TRUE(engine::values_equal(engine::PointerValue::Null, engine::PointerValue::Null));
    EXPECT_FALSE(engine::values_equal(engine::PointerValue::Null, engine::PointerValue::Invalid));
}

TEST(RValueOrdering, TolerantNumbersStringsAndErrors) {
    // 0.000005 is within the tolerance of 0, so it is not greater; 0.1 is.
    EXPECT_FALSE(engine::value_greater(0.000005, 0.0));
    EXPECT_TRUE(engine::value_greater(0.1, 0.0));
    EXPECT_FALSE(engine::value_less(1.0, 1.000001));
    EXPECT_TRUE(engine::value_less(RValue::int64(1), 1.5));
    // "B" is byte 0x42 and "a" is 0x61, so uppercase sorts first.
    EXPECT_TRUE(engine::value_less("B", "a"));  // bytes
    EXPECT_TRUE(engine::value_less("a", "\xc3\xa9"));  // unsigned bytes: UTF-8 sorts after ASCII
    // Nothing is less or greater than undefined.
    EXPECT_FALSE(engine::value_less(0.0, RValue()));
    EXPECT_FALSE(engine::value_greater(0.0, RValue()));
    // Ordering with an array raises an error whichever side it is on, even against a struct.
    expect_error([] { engine::value_less(RValue::array(), 1.0); }, "Illegal array use");
    expect_error([] { engine::value_greater(true, RValue::array()); }, "Illegal array use");
    expect_error([] { engine::value_less(RValue::array(), RValue::record()); }, "Illegal array use");
}

TEST(RValueTruth, Table) {
    struct Case {
        RValue value;
        bool truth;
    };
    // A number is true only above 0.5, so 0.5 and -3 are false and 0.50001 true. A string is read
    // as its leading number or as true or false in any case, and a struct is true.
    const std::vector<Case> cases = {
        {0.5, false},  {0.50001, true},  {-3.0, false}, {true, true},
        {false, false}, {RValue::int64(1), true}, {RValue::int64(0), false}, {RValue(), false},
        {RValue::record(), true}, {"0.6", true}, {"0.5", false}, {" 2xyz", true},
        {"TRUE", true}, {"False", false}, {engine::PointerValue::Null, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.truthy(), c.truth) << c.value.to_string();
    // "yes" has no leading number and is neither true nor false, so truthy raises an error instead
    // of answering false.
    expect_error([] { RValue("yes").truthy(); }, "unable to convert string \"yes\" to bool");
    expect_error([] { RValue::array().truthy(); }, "bool argument is array");
}

TEST(RValueText, StringOfValues) {
    struct Case {
        RValue value;
        const char* text;
    };
    // A whole number prints with no decimals and any other real with two; -0 prints as 0, and 1e20
    // prints all its digits.
    const std::vector<Case> cases = {
        {12.0, "12"},
        {12.5, "12.50"},
        {1.0 / 3.0, "0.33"},
        {-0.0, "0"},
        {-12.0, "-12"},
        {2.675, "2.67"},  // the double below 2.675, rounded correctly
        {1e20, "100000000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {RValue(), "undefined"},
        {RValue::int64(-9000000000000000000), "-9000000000000000000"},
        {true, "true"},
        {"text", "text"},
        {engine::PointerValue::Null, "null"},
        {RValue::array({1.0, "a", RValue::array({2.5})}), "[1, \"a\", [2.50]]"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.to_string(), c.text);

    // A record prints its fields in the order they were set, with strings quoted, and the
    // constructor name does not appear.
    RValue record = RValue::record("Point");
    EXPECT_EQ(record.to_string(), "{ }");
    record.struct_value().set("x", 3.0);
    record.struct_value().set("name", "p");
    EXPECT_EQ(record.to_string(), "{ x: 3, name: \"p\" }");

    // A self-containing array prints without endless recursion.
    RValue loop = RValue::array();
    loop.array_value().push_back(loop);
    EXPECT_NE(loop.to_string().find("[...]"), std::string::npos);
    loop.array_value().clear();  // break the cycle so the array is freed
}

TEST(RValueText, RecordWithToStringPrintsItself) {
    RValue record = RValue::record("GmlParseException");
    record.struct_value().set("message", "bad token");
    // A toString field holding a method replaces the default text, and ThrownValue's what() uses
    // the same text.
    record.struct_value().set("toString", engine::make_method([](const RValue& self, std::span<const RValue>) {
                                  return self.struct_value().get("message");
                              }));
    EXPECT_EQ(record.to_string(), "bad token");
    engine::ThrownValue thrown(record);
    EXPECT_STREQ(thrown.what(), "bad token");
    EXPECT_EQ(thrown.value().struct_value().constructor_name(), "GmlParseException");
}

TEST(RValueArithmetic, RealsAndStrings) {
    // A number plus a string reads the string as a number, so 1 + "2" gives 3, while two strings
    // join.
    EXPECT_EQ(engine::value_add(1.0, "2").real_value(), 3.0);
    EXPECT_EQ(engine::value_add("a", "b").string_value(), "ab");
    // A number times a string repeats it by the truncated count: 2.9 gives two copies, and 0 or a
    // negative count gives the empty string.
    EXPECT_EQ(engine::value_multiply(2.0, "ab").string_value(), "abab");
    EXPECT_EQ(engine::value_multiply(2.9, "ab").string_value(), "abab");
    EXPECT_EQ(engine::value_multiply(0.0, "ab").string_value(), "");
    EXPECT_EQ(engine::value_multiply(-2.0, "ab").string_value(), "");
    EXPECT_EQ(engine::value_multiply(RValue::int64(3), "x").string_value(), "xxx");
    EXPECT_EQ(engine::value_subtract("5", 2.0).real_value(), 3.0);
    // true counts as 1, so true / 4 gives 0.25; modulo keeps the sign of the left value, so -7 mod
    // 3 is -1.
    EXPECT_EQ(engine::value_divide(true, 4.0).real_value(), 0.25);
    EXPECT_EQ(engine::value_modulo(-7.0, 3.0).real_value(), -1.0);
    EXPECT_TRUE(std::isinf(engine::value_divide(1.0, 0.0).real_value()));
    EXPECT_TRUE(std::isnan(engine::value_divide(0.0, 0.0).real_value()));
    EXPECT_EQ(engine::value_negate("3").real_value(), -3.0);
    // Negating an int64 gives a real, not an int64.
    EXPECT_TRUE(engine::value_negate(RValue::int64(4)).is_real());

    // Operand order matters: a string on the left of + or * is an error, while a number on the
    // left with a numeric string converts it.
    expect_error([] { engine::value_modulo(1.0, 0.0); }, "unable to mod by 0");
    expect_error([] { engine::value_add("a", 1.0); }, "unable to add a number to string");
    expect_error([] { engine::value_add(1.0, "x"); }, "unable to convert string \"x\" to number");
    expect_error([] { engine::value_negate("abc"); }, "unable to convert string \"abc\" to number");
    expect_error([] { engine::value_multiply("ab", 2.0); },
                 "invalid type for *= lhs=ab (type=1), rhs=2 (type=0)");
    // The messages give each operand's text and type number, here 0 for real, 1 for string, 2 for
    // array and 5 for undefined.
    expect_error([] { engine::value_add(RValue(), 1.0); },
                 "invalid type for += lhs=undefined (type=5), rhs=1 (type=0)");
    expect_error([] { engine::value_subtract(RValue::array(), 1.5); },
                 "invalid type for -= lhs=[] (type=2), rhs=1.50 (type=0)");
    expect_error([] { engine::value_divide(1.0, RValue()); },
                 "invalid type for /= lhs=1 (type=0), rhs=undefined (type=5)");
}

TEST(RValueArithmetic, Int64) {
    const RValue seven = RValue::int64(7);
    // Two int64s divide with truncation toward zero: 7 / 2 is 3 and -7 / 2 is -3.
    EXPECT_EQ(engine::value_divide(seven, RValue::int64(2)).int64_value(), 3);
    EXPECT_EQ(engine::value_divide(RValue::int64(-7), RValue::int64(2)).int64_value(), -3);
    EXPECT_EQ(engine::value_modulo(RValue::int64(-7), RValue::int64(3)).int64_value(), -1);
    EXPECT_EQ(engine::value_divide(seven, 2.0).real_value(), 3.5);  // a real right value works in doubles
    // A bool counts as 1, so 7 + true is the int64 8.
    EXPECT_EQ(engine::value_add(seven, true).int64_value(), 8);
    // Overflow wraps instead of being undefined.
    const int64_t min = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(engine::value_add(RValue::int64(std::numeric_limits<int64_t>::max()), RValue::int64(1)).int64_value(),
              min);
    // min / -1 would overflow, and the result wraps back to min.
    EXPECT_EQ(engine::value_divide(RValue::int64(min), RValue::int64(-1)).int64_value(), min);
    expect_error([&] { engine::value_divide(seven, RValue::int64(0)); }, "divide by zero");
    expect_error([&] { engine::value_modulo(seven, RValue::int64(0)); }, "unable to mod by 0");
    expect_error([&] { engine::value_int_divide(seven, RValue::int64(0)); }, "divide by zero");
    // Integer division of reals truncates the quotient, 7.5 / 2 = 3.75 giving 3, and stays a real.
    EXPECT_EQ(engine::value_int_divide(7.5, 2.0).real_value(), 3.0);
}

TEST(RValueArithmetic, BitwiseThroughInt64) {
    // Reals are truncated toward zero into int64 first: 2.9 becomes 2, -2.9 becomes -2; then 5 & 3
    // = 1 and 6 ^ 3 = 5.
    EXPECT_EQ(engine::value_bit_and(5.0, 3.0).int64_value(), 1);
    EXPECT_EQ(engine::value_bit_or(2.9, 0.0).int64_value(), 2);
    EXPECT_EQ(engine::value_bit_xor(6.0, 3.0).int64_value(), 5);
    EXPECT_EQ(engine::value_bit_or(-2.9, 0.0).int64_value(), -2);
    // "12" is read as 12, binary 1100, and 1100 & 0100 gives 4.
    EXPECT_EQ(engine::value_bit_and("12", 4.0).int64_value(), 4);
    expect_error([] { engine::value_bit_and(RValue(), 1.0); }, "I64 argument is undefined");
    expect_error([] { engine::value_bit_or(RValue::array(), 1.0); }, "INT64 argument is array");
    expect_error([] { engine::value_bit_xor("x1", 1.0); }, "unable to convert string \"x1\" to int64");
}

TEST(RValueConversion, ToRealAndToInt64) {
    EXPECT_EQ(RValue("3.5").to_real(), 3.5);
    // Leading spaces and trailing text are skipped and the exponent is read, so " -2e3x" gives
    // -2000.
    EXPECT_EQ(RValue(" -2e3x").to_real(), -2000.0);
    EXPECT_EQ(RValue("5.").to_real(), 5.0);
    EXPECT_EQ(RValue(".5").to_real(), 0.5);
    // An exponent with no digits is dropped, leaving 1; an exponent too large gives infinity, not
    // an error.
    EXPECT_EQ(RValue("1e").to_real(), 1.0);
    EXPECT_TRUE(std::isinf(RValue("1e999").to_real()));
    // Text with no digits, like "." or "nan", is refused.
    expect_error([] { RValue(".").to_real(); }, "unable to convert string \".\" to number");
    expect_error([] { RValue("nan").to_real(); }, "unable to convert string \"nan\" to number");
    expect_error([] { RValue().to_real(); }, "unable to convert undefined to number");
    // to_int64 truncates toward zero, clamps 1e30 to the int64 maximum and maps NaN to 0.
    EXPECT_EQ(RValue(-3.99).to_int64(), -3);
    EXPECT_EQ(RValue(1e30).to_int64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(RValue(std::numeric_limits<double>::quiet_NaN()).to_int64(), 0);
    // The int64 minimum parses exactly as a string, while one past the maximum is an error rather
    // than being clamped.
    EXPECT_EQ(RValue("-9223372036854775808").to_int64(), std::numeric_limits<int64_t>::min());
    expect_error([] { RValue("9223372036854775808").to_int64(); },
                 "unable to convert string \"9223372036854775808\" to int64");
}

TEST(RValueShared, ArraysAndStructsShareByReference) {
    RValue a = RValue::array({1.0});
    // Copying the RValue shares the array, so the push through b shows in a.
    RValue b = a;
    b.array_value().push_back(2.0);
    EXPECT_EQ(a.array_value().size(), 2u);

    RValue s = RValue::record();
    RValue t = s;
    t.struct_value().set("b", 1.0);
    t.struct_value().set("a", 2.0);
    t.struct_value().set("b", 3.0);  // keeps its place
    // Overwriting b kept its first place, so the order stays b then a.
    EXPECT_EQ(s.struct_value().names(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(s.struct_value().get("b").real_value(), 3.0);
    // A missing field reads as undefined, not as an error.
    EXPECT_TRUE(s.struct_value().get("zz").is_undefined());
    EXPECT_TRUE(s.struct_value().remove("b"));
    EXPECT_FALSE(s.struct_value().has("b"));
    // A record made without a constructor name reports "struct".
    EXPECT_EQ(s.struct_value().constructor_name(), "struct");
    EXPECT_EQ(s.struct_ref().get(), t.struct_ref().get());
}

TEST(RValueKinds, TypeNamesAndNoAllocationForScalars) {
    EXPECT_EQ(RValue(1.0).type_name(), "number");
    EXPECT_EQ(RValue::int64(1).type_name(), "int64");
    EXPECT_EQ(RValue(true).type_name(), "bool");
    EXPECT_EQ(RValue("").type_name(), "string");
    EXPECT_EQ(RValue::array().type_name(), "array");
    EXPECT_EQ(RValue::record().type_name(), "struct");
    EXPECT_EQ(RValue(engine::PointerValue::Invalid).type_name(), "ptr");
    EXPECT_EQ(RValue().type_name(), "undefined");
    // Scalars carry no shared object, so their identity is null.
    EXPECT_EQ(RValue(1.0).identity(), nullptr);
    EXPECT_EQ(RValue::int64(5).identity(), nullptr);
    EXPECT_EQ(RValue(true).identity(), nullptr);
    expect_error([] { RValue(1.0).string_value(); }, "expected a string value, got number");
}

// The last reference to a value nested 300,000 levels deep releases it without recursion, whichever way the
// reference goes (out of scope, overwritten, or as a struct's field or a method's bound self); a part still
// referred to elsewhere stays.
TEST(RValueShared, DeeplyNestedValuesAreReleasedWithoutRecursion) {
    constexpr int kDepth = 300000;  // far past what recursion over the call stack survives
    const auto nested_arrays = [](RValue innermost) {
        // Each step wraps the previous value as the only element of a new array, so the chain
        // holds the sole reference at every level.
        RValue value = std::move(innermost);
        for (int i = 0; i < kDepth; ++i) value = RValue::array({std::move(value)});
        return value;
    };
    { RValue deep = nested_arrays(RValue(1.0)); }

    RValue kept = RValue::array({RValue("still here")});
    RValue deep = nested_arrays(kept);
    // Overwriting drops the chain, while the innermost array lives on through kept.
    deep = RValue(2.0);
    EXPECT_EQ(kept.array_value()[0].string_value(), "still here");

    RValue record = RValue::record();
    for (int i = 0; i < kDepth; ++i) {
        RValue outer = RValue::record();
        outer.struct_value().set("inner", std::move(record));
        record = std::move(outer);
    }
    // Assigning a real in place releases the whole chain of records.
    record.assign_real(3.0);
    EXPECT_EQ(record.real_value(), 3.0);

    RValue method = RValue(1.0);
    for (int i = 0; i < kDepth; ++i) {
        RValue holder = RValue::array({std::move(method)});
        // Each method holds the previous level as its bound self, so the chain runs through
        // methods and arrays in turn until the end of the test releases it.
        method = engine::make_method([](const RValue&, std::span<const RValue>) { return RValue(); }, holder);
    }
}

// A record of many fields keeps an index of its names: filling and reading it stays linear, and every way of
// changing it keeps the index right and the order of the fields.
TEST(RValueShared, LargeStructsFindEveryFieldAndKeepTheirOrder) {
    engine::Struct record;
    constexpr int kFields = 200000;
    for (int i = 0; i < kFields; ++i) record.set("k" + std::to_string(i), RValue(static_cast<double>(i)));
    record.set("k5", RValue(-5.0));  // replaced in its place
    ASSERT_EQ(record.size(), static_cast<std::size_t>(kFields));
    // Fields keep insertion order, so index 5 is k5 with its replaced value.
    EXPECT_EQ(record.fields()[5].second.real_value(), -5.0);
    EXPECT_EQ(record.get("k199999").real_value(), 199999.0);
    EXPECT_TRUE(record.remove("k3"));
    // A second remove of the same name finds nothing and reports false.
    EXPECT_FALSE(record.remove("k3"));
    EXPECT_FALSE(record.has("k3"));
    EXPECT_EQ(record.get("k4").real_value(), 4.0);  // after the removed field, found at its new place
    // Removal closes the gap, so k4 moves from index 4 to index 3.
    EXPECT_EQ(record.fields()[3].first, "k4");
    record.set("k3", RValue(33.0));  // comes back at the end
    EXPECT_EQ(record.fields().back().first, "k3");
    EXPECT_EQ(record.get("k3").real_value(), 33.0);

    // Copy construction and then copy assignment into an empty struct must each bring a working
    // name index.
    const engine::Struct copy = record;
    EXPECT_EQ(copy.get("k3").real_value(), 33.0);
    EXPECT_EQ(copy.get("k100").real_value(), 100.0);
    engine::Struct small;
    small = copy;
    EXPECT_EQ(small.get("k0").real_value(), 0.0);
    // Removing every field but k3, last to first, checks that each name is found in the assigned
    // copy.
    for (int i = kFields - 1; i >= 0; --i)
        if (i != 3) EXPECT_TRUE(small.remove("k" + std::to_string(i))) << i;
    EXPECT_EQ(small.names(), (std::vector<std::string>{"k3"}));
    EXPECT_EQ(small.get("k3").real_value(), 33.0);
    EXPECT_FALSE(small.has("k0"));
}

TEST(RValueKinds, ScalarWorkDoesNotAllocate) {
    const long before = g_allocations;
    RValue sum = 0.0;
    for (int i = 0; i < 100; ++i) {
        // Copying a real, adding, multiplying by true and adding int64s must all stay off the
        // heap.
        RValue copy = sum;
        sum = engine::value_add(copy, RValue(0.5));
        sum = engine::value_multiply(sum, true);
        const RValue big = engine::value_add(RValue::int64(i), RValue::int64(1));
        // After pass i the sum is 0.5 times (i + 1), so at i = 0 it is 0.5, not truthy, and from i
        // = 1 it is above 0.5.
        if (!engine::values_equal(big, static_cast<double>(i + 1)) || engine::value_less(big, 0.0) ||
            sum.truthy() != (i > 0))
            ADD_FAILURE() << i;
        (void)engine::value_bit_or(sum, big);
    }
    EXPECT_EQ(g_allocations, before);
    // A hundred additions of 0.5 give 50.
    EXPECT_EQ(sum.real_value(), 50.0);
    RValue text = "x";
    EXPECT_GT(g_allocations, before);  // the counter does see allocations
}

TEST(RValueCall, MethodsBoundAndUnbound) {
    auto self_name = [](const RValue& self, std::span<const RValue> args) {
        // arg returns undefined past the end of the arguments, so index 3 of a two-element list
        // prints undefined.
        return RValue(self.to_string() + ":" + engine::arg(args, 0).to_string() + ":" +
                      engine::arg(args, 3).to_string());
    };
    RValue unbound = engine::make_method(self_name, {}, "f");
    const std::vector<RValue> args = {1.0, 2.0};
    EXPECT_EQ(unbound.call(args).string_value(), "undefined:1:undefined");
    // call_as supplies the self for an unbound method, while a bound method keeps its own self and
    // ignores it.
    EXPECT_EQ(unbound.method_value().call_as("me", args).string_value(), "me:1:undefined");
    RValue bound(unbound.method_value().bind("obj"));
    EXPECT_EQ(bound.call(args).string_value(), "obj:1:undefined");
    EXPECT_EQ(bound.method_value().call_as("me", args).string_value(), "obj:1:undefined");
    // A method prints as function followed by the name given to make_method.
    EXPECT_EQ(bound.to_string(), "function f");

    expect_error([] { RValue("f").call(); }, "argument is not a method, unable to call");
    expect_error([] { RValue().call(); }, "argument is not a method, unable to call");
    // A number is taken as a script index, truncated from 3.7 to 3, and fails while no resolver
    // knows it.
    expect_error([] { RValue(3.7).call(); }, "attempting to call invalid function with script index 3");
    // The resolver turns index 3 into a method returning 42 and answers null for any other index.
    engine::set_function_handle_resolver([](int32_t index) -> engine::MethodRef {
        if (index != 3) return nullptr;
        return RValue(engine::make_method([](const RValue&, std::span<const RValue>) { return RValue(42.0); }))
            .method_ref();
    });
    EXPECT_EQ(RValue(3.7).call().real_value(), 42.0);
    expect_error([] { RValue(4.0).call(); }, "attempting to call invalid function with script index 4");
    // Clearing the resolver keeps it from reaching other tests.
    engine::set_function_handle_resolver(nullptr);
}

TEST(RValueThrown, CarriesAnyValue) {
    try {
        throw engine::ThrownValue(RValue("No"));
    } catch (const engine::ThrownValue& e) {
        EXPECT_EQ(e.value().string_value(), "No");
        // what() is the thrown value's text.
        EXPECT_STREQ(e.what(), "No");
    }
}

// Assigning a real in place gives what assigning RValue(v) gives, over every kind, and lets go of shared values.
TEST(RValueAssignReal, SameAsAnAssignmentOverEveryKind) {
    const RValue array = RValue::array({RValue(1)});
    const RValue earlier[] = {RValue(),         RValue(2.5),       RValue::int64(4), RValue(true),
                              RValue("text"),   array,             RValue::record(),
                              engine::make_method([](const RValue&, std::span<const RValue>) { return RValue(); }),
                              RValue(engine::PointerValue::Null)};
    for (const RValue& before : earlier) {
        // The use count is taken before the copy, so after assign_real it must be back where it
        // was.
        const long held = array.array_ref().use_count();
        RValue value = before;
        value.assign_real(-0.125);
        EXPECT_EQ(array.array_ref().use_count(), held) << before.type_name();  // let go of a shared value
        EXPECT_TRUE(value.is_real()) << before.type_name();
        EXPECT_EQ(value.real_value(), -0.125) << before.type_name();
        // The assigned value must also drop its identity, as a fresh real has none.
        EXPECT_EQ(value.identity(), nullptr) << before.type_name();
        EXPECT_EQ(value.to_string(), RValue(-0.125).to_string()) << before.type_name();
    }
}

}  // namespace

