/*
 * Checks the built-in function index that expressions see: its key set against a reference file,
 * how refused names behave, how a bare function name evaluates, and what a sample of pure
 * built-ins return. The index comes from qm::ko_compiler_get_function_index(), and the tests
 * expect it to hand back the same object on every call. Each expression is compiled afresh by
 * evaluate() and run at once. So every case passes through the tokenizer, the parser and the
 * compiled program, not only the index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "expr/function_index.h"
#include "expr/gml_compiler.h"

namespace {

using engine::RValue;

// Compiles with a fresh GmlCompiler and calls the result immediately. Compile errors and run-time
// errors both escape to the caller, so a test that expects one must catch it.
RValue evaluate(std::string_view text) { return qm::GmlCompiler().compile_expression_from_string(text)(); }

TEST(FunctionIndex, HoldsExactlyTheReferenceNames) {
    // QM_TEST_FIXTURES expands to a string literal that is joined with the relative path; the
    // reference list holds one function name per line.
    std::ifstream file(QM_TEST_FIXTURES "/expr/function_index_reference.txt");
    ASSERT_TRUE(file) << "reference list missing";
    std::set<std::string> reference;
    // Blank lines are skipped and the set drops duplicates, so the size check below also proves
    // the file names 1170 distinct functions.
    for (std::string line; std::getline(file, line);)
        if (!line.empty()) reference.insert(line);
    const qm::FunctionIndex& index = qm::ko_compiler_get_function_index();
    // Pinning both sizes to 1170 catches a change made to the index and the reference file
    // together, which the set comparison alone would accept.
    EXPECT_EQ(reference.size(), 1170u);
    EXPECT_EQ(index.size(), 1170u);
    // names() is iterated here and again for the sort check, so it must yield the same sequence on
    // each call.
    const std::set<std::string> keys(index.names().begin(), index.names().end());
    EXPECT_EQ(keys, reference);
    EXPECT_TRUE(std::is_sorted(index.names().begin(), index.names().end()));
    EXPECT_EQ(&index, &qm::ko_compiler_get_function_index());  // built once, kept
    // Keys differ by letter case, and some platform families are absent.
    for (std::string_view absent : {"Sqrt", "ds_grid_get", "get_timer", "shader_set", "audio_play_sound",
                                    "buffer_create"})
        EXPECT_EQ(index.handle_of(absent), -1) << absent;
}

// Names such as file, network, random, global-state, instance, drawing and room functions stay
// keys of the index. They resolve and get a handle, yet are marked unavailable and throw
// engine::PlatformError when called.
TEST(FunctionIndex, EffectfulNamesAreKeysThatRefuseToRun) {
    const qm::FunctionIndex& index = qm::ko_compiler_get_function_index();
    for (std::string_view name : {"file_delete", "http_get", "random", "irandom", "choose", "math_set_epsilon",
                                  "external_call", "game_end", "variable_global_set", "instance_create_depth",
                                  "draw_text", "environment_get_variable", "show_message", "room_goto"}) {
        SCOPED_TRACE(name);
        // ASSERT rather than EXPECT, since without a handle the is_available call below would be
        // given -1.
        ASSERT_GE(index.handle_of(name), 0);
        EXPECT_FALSE(index.is_available(index.handle_of(name)));
        try {
            // Every name gets the same ('x', 1) arguments, and the expected text is the refusal,
            // so the refusal comes before any check the function would make on its arguments.
            evaluate(std::string(name) + "('x', 1)");
            ADD_FAILURE() << "ran";
        } catch (const engine::PlatformError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(name) + " is not available in configuration expressions.");
        }
    }
    // math_set_epsilon was among the refused calls; the epsilon still holding 0.00001 shows the
    // refused call changed nothing.
    EXPECT_EQ(engine::math_get_epsilon(), 0.00001);
}

// A bare built-in name evaluates to its index handle as a plain real, and a real used as a callee
// is dispatched back through the index.
TEST(FunctionIndex, AValueFromTheIndexIsANumberThatCalls) {
    const RValue handle = evaluate("sqrt");
    ASSERT_TRUE(handle.is_real());
    EXPECT_EQ(handle.real_value(), qm::ko_compiler_get_function_index().handle_of("sqrt"));
    // sqrt + 0 equals the handle, so the value is an ordinary number that takes part in
    // arithmetic.
    EXPECT_EQ(evaluate("sqrt + 0").real_value(), handle.real_value());
    const RValue nine[] = {RValue(9.0)};
    EXPECT_EQ(handle.call(nine).real_value(), 3);  // the platform's call of a number reaches the index
    // Brackets around the name still yield the handle, and calling it with 25 gives 5. So calling
    // a number works from expression text as well as through RValue::call.
    EXPECT_EQ(evaluate("(sqrt)(25)").real_value(), 5);
}

// One expression text and the value it must produce. The kind is compared first, so 1.0 and true
// are different expectations.
struct BuiltinCase {
    std::string text;
    RValue expected;
};

TEST(FunctionIndex, PureFunctionsWorkAsThePlatformDefinesThem) {
    const std::vector<BuiltinCase> cases = {
        {"sqrt(16)", 4.0},
        {"abs(-2.5)", 2.5},
        {"sign(0)", 0.0},
        {"sign(-3)", -1.0},
        {"round(2.5)", 2.0},
        {"round(3.5)", 4.0},
        {"floor(-1.5)", -2.0},
        {"ceil(1.2)", 2.0},
        {"frac(-1.25)", -0.25},
        {"sqr(3)", 9.0},
        {"power(2, 10)", 1024.0},
        {"logn(2, 8)", 3.0},
        {"log10(1000)", 3.0},
        {"min(3, 1, 2)", 1.0},
        {"max(3, 1, 2)", 3.0},
        {"mean(1, 2, 6)", 3.0},
        {"median(4, 1, 3, 2)", 2.0},
        {"clamp(1.5, 0, 1)", 1.0},
        {"clamp(-1, 0, 1)", 0.0},
        {"lerp(0, 10, 0.25)", 2.5},
        {"dsin(90)", 1.0},
        {"darctan2(1, 1)", 45.0},
        {"radtodeg(pi)", 180.0},
        {"point_distance(0, 0, 3, 4)", 5.0},
        {"point_direction(0, 0, 0, -1)", 90.0},
        {"point_direction(0, 0, -1, 0)", 180.0},
        {"lengthdir_y(2, 90)", -2.0},
        {"angle_difference(10, 350)", 20.0},
        {"point_in_rectangle(1, 1, 0, 0, 2, 2)", true},
        {"point_in_circle(3, 0, 0, 0, 2)", false},
        {"rectangle_in_circle(0, 0, 1, 1, 0, 0, 5)", 1.0},
        {"rectangle_in_triangle(0, 0, 1, 1, -10, -10, 10, -10, 0, 10)", 1.0},
        {"rectangle_in_triangle(20, 20, 21, 21, -10, -10, 10, -10, 0, 10)", 0.0},
        {"math_get_epsilon()", 0.00001},
        {"string_length('héllo')", 5.0},
        {"string_upper('ab') + string_copy('abcdef', 2, 3)", RValue("ABbcd")},
        {"string_pos('c', 'abc')", 3.0},
        {"string(12.5)", RValue("12.50")},
        {"string('{0}-{1}', 1, 'x')", RValue("1-x")},
        {"chr(65) + ansi_char(66)", RValue("AB")},
        {"typeof(1) + typeof('a') + typeof([])", RValue("numberstringarray")},
        {"is_string('a')", true},
        {"is_real(5 & 3)", false},
        {"is_int64(5 & 3)", true},
        {"real('2.5') * 2", 5.0},
        {"bool(0.6)", true},
        {"int64(2.9)", RValue::int64(2)},
        {"array_length([1, 2, 3])", 3.0},
        {"array_get([1, 2, 3], 1)", 2.0},
        {"array_equals([1, 'a'], [1, 'a'])", true},
        {"array_length(array_create(4, 0))", 4.0},
        {"make_colour_rgb(255, 0, 0)", 255.0},
        {"colour_get_blue(make_color_rgb(1, 2, 3))", 3.0},
        {"merge_colour(0, make_colour_rgb(200, 100, 0), 0.5)", 100.0 + 50.0 * 256},
        {"colour_get_value(make_colour_hsv(0, 255, 255))", 255.0},
        {"make_colour_hsv(0, 255, 255)", 255.0},
    };
    for (const BuiltinCase& c : cases) {
        SCOPED_TRACE(c.text);
        const RValue actual = evaluate(c.text);
        // Kinds must match before values are compared, so a real result never passes for an
        // expected bool or int64.
        ASSERT_EQ(actual.kind(), c.expected.kind()) << actual.to_string();
        // Reals are compared within 1e-9 to absorb rounding in functions such as dsin and logn;
        // every other kind goes through engine::values_equal.
        if (actual.is_real())
            EXPECT_NEAR(actual.real_value(), c.expected.real_value(), 1e-9);
        else
            EXPECT_TRUE(engine::values_equal(actual, c.expected)) << actual.to_string();
    }
}

}  // namespace
