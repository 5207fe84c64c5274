#include <gtest/gtest.h>

#include <string>

#include "engine/globals.h"
#include "expr/expression_inputs.h"
#include "expr/gml_compiler.h"

namespace {

using engine::RValue;

// Same kind and same value (shared values by identity).
void expect_same(const RValue& actual, const RValue& expected, const std::string& what) {
    ASSERT_EQ(actual.kind(), expected.kind()) << what;
    if (expected.is_real()) {
        EXPECT_EQ(actual.real_value(), expected.real_value()) << what;
    } else if (expected.is_string()) {
        EXPECT_EQ(actual.string_value(), expected.string_value()) << what;
    } else if (expected.is_array() || expected.is_struct()) {
        EXPECT_EQ(actual.identity(), expected.identity()) << what;
    }
}

// Whatever the nine globals held before (things a test or an earlier write left there), writing the inputs
// leaves each holding exactly the input, as a plain assignment would, and lets go of what it held.
TEST(ExpressionInputs, WritesGiveWhatAnAssignmentGivesOverAnyEarlierValue) {
    const char* names[] = {"O", "C", "E", "A", "N", "ENERGY_LEVEL", "WEIGHT", "TIME", "DISTANCE"};
    const RValue shared_array = RValue::array({RValue(1)});
    const RValue earlier[] = {RValue(0.75), RValue("text"), shared_array, RValue::record(), RValue::int64(3),
                              RValue(true), RValue()};
    const RValue thirds[] = {RValue(), RValue(0.5), RValue("w"), RValue::int64(9)};
    for (const RValue& before : earlier) {
        for (const RValue& third : thirds) {
            for (const char* name : names) engine::variable_global_set(name, before);
            const qm::ExpressionInputs inputs{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, third, RValue(), third};
            qm::write_expression_inputs(inputs);
            const RValue expected[] = {RValue(0.1), RValue(0.2), RValue(0.3), RValue(0.4), RValue(0.5),
                                       RValue(0.6), third,       RValue(),    third};
            // No global holds the array any more: only the local, the table and array_ref()'s copy do.
            EXPECT_EQ(shared_array.array_ref().use_count(), 3) << before.to_string();
            for (std::size_t i = 0; i < std::size(names); ++i) {
                const std::string what = std::string(names[i]) + " over " + before.to_string() + " with " +
                                         third.to_string();
                EXPECT_TRUE(engine::variable_global_exists(names[i])) << what;
                expect_same(engine::variable_global_get(names[i]), expected[i], what);
            }
        }
    }
    EXPECT_EQ(shared_array.array_value().size(), 1u);
}

// A global that was never set exists once the inputs were written, even when the input is undefined.
TEST(ExpressionInputs, UndefinedInputsStillMakeTheirGlobalsExist) {
    engine::GlobalSlot& slot = engine::global_slot("TIME");
    slot = engine::GlobalSlot{};  // as if never set
    ASSERT_FALSE(engine::variable_global_exists("TIME"));
    qm::write_expression_inputs({});
    EXPECT_TRUE(engine::variable_global_exists("TIME"));
    const qm::CompiledExpression read = qm::GmlCompiler().compile_expression_from_string("TIME");
    EXPECT_TRUE(read().is_undefined());
}

}  // namespace
