/*
 * Exercises the struct and deep-value helpers on engine values built with make_struct. It covers
 * type checks by constructor name, typed field reads with defaults, shallow and deep copies,
 * filling missing fields, structural equality, and the error raised for values that contain
 * themselves.
 */
#include <gtest/gtest.h>

#include "util/deep_values.h"
#include "util/struct_helpers.h"

namespace {

using engine::RValue;

// Builds a record whose constructor name is type and sets each listed field in order.
RValue make_struct(std::initializer_list<std::pair<const char*, RValue>> fields, const char* type = "struct") {
    RValue s = RValue::record(type);
    for (const auto& [name, value] : fields) s.struct_value().set(name, value);
    return s;
}

TEST(StructHelpers, IsOfTypeTellsConstructors) {
    const RValue promise = make_struct({}, "Promise");
    // Only records answer true, and only when the constructor name matches exactly, so a Promise
    // is not a "struct".
    EXPECT_FALSE(qm::struct_is_of_type(RValue(), "struct"));
    EXPECT_FALSE(qm::struct_is_of_type(RValue(3), "number"));
    EXPECT_FALSE(qm::struct_is_of_type(RValue::array(), "array"));
    EXPECT_TRUE(qm::struct_is_of_type(promise, "Promise"));
    EXPECT_FALSE(qm::struct_is_of_type(promise, "struct"));
    EXPECT_TRUE(qm::struct_is_of_type(make_struct({}), "struct"));
}

TEST(StructHelpers, ShallowCopyIsPlainAndSharesNestedValues) {
    const RValue inner = RValue::array({RValue(1)});
    const RValue promise = make_struct({{"items", inner}}, "Promise");
    // The copy loses the Promise constructor, but its fields hold the same nested values, so
    // writing through the copy's array changes inner.
    const RValue copy = qm::struct_shallow_cloned(promise);
    EXPECT_FALSE(qm::struct_is_of_type(copy, "Promise"));
    copy.struct_value().get("items").array_value()[0] = RValue(9);
    EXPECT_EQ(inner.array_value()[0].real_value(), 9);
}

TEST(StructHelpers, GetOfTypeChecksTheTypeName) {
    const RValue s = make_struct({{"n", RValue(2)}, {"digits", RValue("12")}, {"flag", RValue(true)}});
    EXPECT_EQ(qm::struct_get_of_type(s, "n", "number", RValue(0)).real_value(), 2);
    // A field whose value is not of the asked type yields the default: the string "12" is not
    // converted to 12, and true is not read as a number.
    EXPECT_EQ(qm::struct_get_of_type(s, "digits", "number", RValue(0)).real_value(), 0);
    EXPECT_EQ(qm::struct_get_of_type(s, "flag", "number", RValue(0)).real_value(), 0);
    EXPECT_EQ(qm::struct_get_of_type(s, "missing", "number", RValue(0)).real_value(), 0);
    // Without a default, a missing field gives undefined rather than a number.
    EXPECT_TRUE(qm::struct_get_of_type(s, "missing", "number").is_undefined());
    EXPECT_TRUE(qm::struct_get_of_type(s, "flag", "bool").bool_value());
}

TEST(StructHelpers, FillMissingVariablesKeepsTargetValues) {
    const RValue target = make_struct({{"a", RValue(1)}});
    const RValue source = make_struct({{"a", RValue(2)}, {"b", RValue(3)}});
    // Only names absent from target are copied in, so target keeps a = 1 and source keeps both of
    // its fields unchanged.
    qm::struct_fill_missing_variables(target, source);
    EXPECT_EQ(target.struct_value().get("a").real_value(), 1);
    EXPECT_EQ(target.struct_value().get("b").real_value(), 3);
    EXPECT_EQ(source.struct_value().size(), 2u);
    EXPECT_EQ(source.struct_value().get("a").real_value(), 2);
}

TEST(DeepValues, EqualityIsStructuralAndIgnoresConstructorsAndOrder) {
    const auto build = [] {
        return RValue::array({RValue(1), RValue::array({RValue(2), make_struct({{"s", RValue("x")}})})});
    };
    const RValue a = build();
    const RValue b = build();
    EXPECT_TRUE(qm::array_deep_equals(a, b));
    b.array_value()[1].array_value()[1].struct_value().set("s", RValue("y"));
    EXPECT_FALSE(qm::array_deep_equals(a, b));

    // Numbers compare with a tolerance, so 1 equals 1.000001, but a number never equals a boolean,
    // and arrays of different length are unequal.
    EXPECT_TRUE(qm::array_deep_equals(RValue::array({RValue(1)}), RValue::array({RValue(1.000001)})));
    EXPECT_FALSE(qm::array_deep_equals(RValue::array({RValue(1)}), RValue::array({RValue(true)})));
    EXPECT_FALSE(qm::array_deep_equals(RValue::array({RValue(1)}), RValue::array({RValue(1), RValue(1)})));
    EXPECT_TRUE(qm::array_deep_equals(RValue::array(), RValue::array()));

    const RValue made = make_struct({{"x", RValue(1)}, {"y", RValue("t")}}, "Rect");
    // Struct equality ignores the constructor name and the order in which fields were set;
    // different field names make structs unequal even when both values are undefined.
    const RValue literal = make_struct({{"y", RValue("t")}, {"x", RValue(1)}});
    EXPECT_TRUE(qm::struct_deep_equals(made, literal));
    EXPECT_FALSE(qm::struct_deep_equals(make_struct({{"a", RValue()}}), make_struct({{"b", RValue()}})));
    EXPECT_TRUE(qm::struct_deep_equals(made, made));
    EXPECT_TRUE(qm::struct_deep_equals(make_struct({}), make_struct({})));
}

TEST(DeepValues, CopiesShareNothing) {
    const RValue shared = make_struct({{"v", RValue(1)}});
    const RValue source = RValue::array({shared, shared, RValue::array({RValue(5)})});
    // The two references to shared in source become two separate copies, so changing copy[0]
    // leaves copy[1] and shared at 1.
    const RValue copy = qm::array_deep_cloned(source);
    EXPECT_TRUE(qm::array_deep_equals(source, copy));
    copy.array_value()[0].struct_value().set("v", RValue(2));
    EXPECT_EQ(copy.array_value()[1].struct_value().get("v").real_value(), 1);
    EXPECT_EQ(shared.struct_value().get("v").real_value(), 1);
    source.array_value()[2].array_value()[0] = RValue(6);
    EXPECT_EQ(copy.array_value()[2].array_value()[0].real_value(), 5);

    const RValue made = make_struct({{"n", RValue::array({RValue(1)})}}, "Rect");
    const RValue plain = qm::struct_deep_cloned(made);
    // A deep clone of a record is a plain struct, whatever its constructor was.
    EXPECT_EQ(plain.struct_value().constructor_name(), "struct");

    const RValue target = make_struct({{"keep", RValue(1)}, {"n", RValue(0)}});
    // Copies made's fields into an existing target: unrelated fields such as keep stay, and n is
    // replaced by a fresh array rather than the same one.
    qm::struct_deep_clone(made, target);
    EXPECT_EQ(target.struct_value().get("keep").real_value(), 1);
    EXPECT_TRUE(target.struct_value().get("n").is_array());
    EXPECT_NE(target.struct_value().get("n").identity(), made.struct_value().get("n").identity());
}

// A value that contains itself would recurse without end; it is refused with an error.
TEST(DeepValues, CyclesRaiseInsteadOfRecursingForever) {
    const RValue loop = RValue::array();
    loop.array_value().push_back(loop);
    EXPECT_THROW(qm::array_deep_cloned(loop), engine::PlatformError);
    const RValue other = RValue::array();
    other.array_value().push_back(other);
    EXPECT_THROW(qm::array_deep_equals(loop, other), engine::PlatformError);
    // A value compared with itself gives true without raising, while two distinct self-containing
    // arrays raise.
    EXPECT_TRUE(qm::array_deep_equals(loop, loop));
    const RValue s = make_struct({});
    s.struct_value().set("self", s);
    EXPECT_THROW(qm::struct_deep_cloned(s), engine::PlatformError);
    loop.array_value().clear();  // break the cycles so the test does not leak
    other.array_value().clear();
    s.struct_value().remove("self");
}

}  // namespace
