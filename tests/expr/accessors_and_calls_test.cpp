/*
 * Tests helpers that compiled expressions rely on. Expressions read maps, lists and grids through
 * handles held in globals, and chain accessors. A function can be called with an array of
 * arguments, with a cap and specific error texts. Arrays can be mapped and reduced, and strings
 * padded and tested for a prefix or suffix. The tests share the global data-structure registry and
 * the global variables. The first test destroys every structure, and its last check depends on
 * that order.
 */
#include <gtest/gtest.h>

#include "engine/ds_registry.h"
#include "engine/globals.h"
#include "expr/expression_inputs.h"
#include "expr/gml_compiler.h"
#include "expr/internal_misc.h"

namespace {

using engine::RValue;

// Compiles the text with a fresh compiler and runs it at once, so each call sees the globals as
// they are at that moment.
RValue evaluate(std::string_view text) { return qm::GmlCompiler().compile_expression_from_string(text)(); }

// The handles go into globals as reals. Each name is exposed first so that expressions can read
// it.
TEST(Accessors, MapListAndGridReadThroughTheirHandles) {
    const int map = engine::ds_map_create();
    engine::ds_map_set(map, RValue("k"), RValue(4.0));
    const int list = engine::ds_list_create();
    engine::ds_list_add(list, RValue(10.0));
    engine::ds_list_add(list, RValue(11.0));
    const int grid = engine::ds_grid_create(3, 2);
    engine::ds_grid(grid).set(2, 1, RValue(7.0));
    for (std::string_view name : {"m", "l", "g"}) qm::expose_global_to_expressions(name);
    engine::variable_global_set("m", static_cast<double>(map));
    engine::variable_global_set("l", static_cast<double>(list));
    engine::variable_global_set("g", static_cast<double>(grid));

    // Grid indices are truncated, so [# 2.9, 1.2] reads cell (2, 1): 4 + 11 + 7 = 22.
    EXPECT_EQ(evaluate("m[? 'k'] + l[| 1] + g[# 2.9, 1.2]").real_value(), 4 + 11 + 7);
    // A missing key, list index 5 of a 2-element list, and grid column 3 of a width-3 grid all
    // give undefined rather than an error.
    EXPECT_TRUE(evaluate("m[?'absent']").is_undefined());
    EXPECT_TRUE(evaluate("l[|5]").is_undefined());
    EXPECT_TRUE(evaluate("g[#3, 0]").is_undefined());
    EXPECT_EQ(evaluate("[[1, 2], [3, 4]][1][@0]").real_value(), 3);  // accessors chain left to right

    // The global still holds the map's handle after this, but reading through it throws.
    engine::ds_destroy_all();
    try {
        evaluate("m[?'k']");
        ADD_FAILURE() << "read a destroyed map";
    } catch (const engine::PlatformError& e) {
        EXPECT_EQ(std::string(e.what()), "Data structure with index does not exist.");
    }
}

// A function that answers how many arguments it received.
RValue count_arguments() {
    // The callable ignores its self value and returns the size of the argument span.
    return engine::make_method([](const RValue&, std::span<const RValue> args) {
        return RValue(static_cast<double>(args.size()));
    });
}

// Arrays of 16 and 20 arguments are cut to 15. Smaller arrays pass in full.
TEST(ExecuteFunctionWithArrayOfArgs, PassesAtMostFifteen) {
    for (std::size_t n : {0u, 1u, 3u, 15u, 16u, 20u}) {
        const RValue args = RValue::array(engine::Array(n, RValue(1.0)));
        EXPECT_EQ(qm::execute_function_with_array_of_args(count_arguments(), args).real_value(),
                  static_cast<double>(std::min<std::size_t>(n, 15)));
    }
    // Returns the thrown error's text, or "no error" when the call succeeds.
    auto failure = [](const RValue& func, const RValue& args) -> std::string {
        try {
            qm::execute_function_with_array_of_args(func, args);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    };
    // The three failures are: the arguments are not an array, the function is a string, and the
    // function is the real -1.
    EXPECT_EQ(failure(count_arguments(), RValue(3.0)), "trying to index variable that is not an array");
    EXPECT_EQ(failure(RValue("f"), RValue::array()), "argument is not a method, unable to call");
    EXPECT_EQ(failure(RValue(-1.0), RValue::array()), "attempting to call invalid function with script index -1");
}

TEST(CompilerHelpers, ArrayMappingReducingAndStringTests) {
    const RValue source = RValue::array({RValue(1.0), RValue(2.0)});
    // gml_array_mapped passes each element and its index: 1 + 0*10 = 1 and 2 + 1*10 = 12, in a new
    // array.
    const RValue add_position = engine::make_method([](const RValue&, std::span<const RValue> a) {
        return engine::value_add(engine::arg(a, 0), engine::value_multiply(engine::arg(a, 1), RValue(10.0)));
    });
    const RValue mapped = qm::gml_array_mapped(source, add_position);
    EXPECT_EQ(mapped.array_value()[0].real_value(), 1);
    EXPECT_EQ(mapped.array_value()[1].real_value(), 12);
    EXPECT_EQ(source.array_value()[1].real_value(), 2);  // the source is unchanged
    EXPECT_EQ(qm::gml_array_mapped(RValue::array(), add_position).array_value().size(), 0u);

    const RValue add = engine::make_method(
        [](const RValue&, std::span<const RValue> a) { return engine::value_add(engine::arg(a, 0), engine::arg(a, 1)); });
    // Starting from 0, the reduce gives 0+1+2+3 = 6. An empty array with no start gives undefined.
    // A non-array gives back the start value (5).
    EXPECT_EQ(qm::gml_array_reduce(RValue::array({1.0, 2.0, 3.0}), add, 0.0).real_value(), 6);
    EXPECT_TRUE(qm::gml_array_reduce(RValue::array(), add).is_undefined());
    EXPECT_EQ(qm::gml_array_reduce(RValue(4.0), add, 5.0).real_value(), 5);

    // The default padding is a space, and "" acts as a space. Whole copies of the padding are
    // appended while the text is shorter than the target, so "xy" takes "ab" from 2 to 4 to 6
    // characters. A number is padded as its text. A longer text, or an undefined length, leaves
    // the text unchanged.
    EXPECT_EQ(qm::gml_string_pad_right("ab", 5.0).string_value(), "ab   ");
    EXPECT_EQ(qm::gml_string_pad_right("ab", 5.0, "").string_value(), "ab   ");
    EXPECT_EQ(qm::gml_string_pad_right("ab", 5.0, "xy").string_value(), "abxyxy");
    EXPECT_EQ(qm::gml_string_pad_right(12.0, 4.0).string_value(), "12  ");
    EXPECT_EQ(qm::gml_string_pad_right("abcdef", 3.0).string_value(), "abcdef");
    EXPECT_EQ(qm::gml_string_pad_right("ab", RValue()).string_value(), "ab");

    // An empty prefix always matches, the comparison is case-sensitive, and a prefix longer than
    // the text fails. An undefined prefix throws PlatformError.
    EXPECT_TRUE(qm::gml_string_starts_with(RValue("abc"), RValue("")).truthy());
    EXPECT_TRUE(qm::gml_string_starts_with(RValue("abc"), RValue("ab")).truthy());
    EXPECT_FALSE(qm::gml_string_starts_with(RValue("abc"), RValue("Ab")).truthy());
    EXPECT_FALSE(qm::gml_string_starts_with(RValue("ab"), RValue("abc")).truthy());
    EXPECT_TRUE(qm::gml_string_ends_with(RValue("abc"), RValue("bc")).truthy());
    EXPECT_FALSE(qm::gml_string_ends_with(RValue("bc"), RValue("abc")).truthy());
    EXPECT_THROW(qm::gml_string_starts_with(RValue("abc"), RValue()), engine::PlatformError);
}

}  // namespace
