/*
 * Checks ConfigExpression, which wraps a compiled callable for one configuration field. Before
 * each call it writes the five traits, ENERGY_LEVEL and the three wrapper variables as globals,
 * and the second number goes only to the variable that config_wrapper_for picks from the field
 * name. Probe stands in for a compiled callable and records the nine globals it reads, so a test
 * can compare them as one line of text. number and to_number turn the result into a finite double,
 * and each failure comes out as a ConfigExpressionError that carries the field name.
 */
#include "startup/config_expression.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/globals.h"

namespace qm {
namespace {

using engine::RValue;

// Each default differs from the others, so every trait can be told apart in seen_text. They print
// as 0.25 0.50 0.75 1 0: whole numbers without decimals, others with two.
struct Traits {
    double openness = 0.25, conscientiousness = 0.5, extraversion = 0.75, agreeableness = 1, neuroticism = 0;
};

// Same order as the columns of the expected strings below; changing it reorders every one of them.
const char* const kVariables[] = {"O", "C", "E", "A", "N", "ENERGY_LEVEL", "WEIGHT", "TIME", "DISTANCE"};

// An expression that records the nine variables as it sees them and returns `result`.
struct Probe {
    // Refilled on each call, so it holds only the latest evaluation.
    std::vector<RValue> seen;
    RValue result = RValue(1.0);
    ConfigExpression::Compiled callable() {
        // Captures this, so the Probe must outlive every ConfigExpression built from it.
        return [this] {
            seen.clear();
            for (const char* name : kVariables) {
                EXPECT_TRUE(engine::variable_global_exists(name)) << name;  // written, even when undefined
                seen.push_back(engine::variable_global_get(name));
            }
            return result;
        };
    }
    std::string seen_text() const {
        std::string out;
        for (const RValue& v : seen) out += (out.empty() ? "" : " ") + v.to_string();
        return out;
    }
};

TEST(ConfigExpression, WrapperIsChosenByTheFieldName) {
    EXPECT_EQ(config_wrapper_for("current_action_weight_modifier"), ConfigWrapper::Weight);
    EXPECT_EQ(config_wrapper_for("trial_score"), ConfigWrapper::Time);
    EXPECT_EQ(config_wrapper_for("target_weight_avoid_human"), ConfigWrapper::Distance);
    EXPECT_EQ(config_wrapper_for("weight_explore"), ConfigWrapper::Plain);
    EXPECT_EQ(config_wrapper_for("human_sight_range"), ConfigWrapper::Plain);
}

TEST(ConfigExpression, WrappersWriteAllNineVariablesBeforeEvaluating) {
    struct Case {
        const char* field;
        const char* expected;  // O C E A N ENERGY_LEVEL WEIGHT TIME DISTANCE
    };
    // Each call passes 0.7 as ENERGY_LEVEL and 0.3 as the second number. The 0.3 lands under
    // WEIGHT, TIME or DISTANCE according to the field, and under none of them for weight_explore.
    const Case cases[] = {
        {"current_action_weight_modifier", "0.25 0.50 0.75 1 0 0.70 0.30 undefined undefined"},
        {"trial_score", "0.25 0.50 0.75 1 0 0.70 undefined 0.30 undefined"},
        {"target_weight_approach_food", "0.25 0.50 0.75 1 0 0.70 undefined undefined 0.30"},
        {"weight_explore", "0.25 0.50 0.75 1 0 0.70 undefined undefined undefined"},
    };
    Probe probe;
    const ConfigExpression distance("target_weight_approach_human", probe.callable());
    for (const Case& c : cases) {
        // The expected strings show undefined in the DISTANCE column for the other fields, so each
        // call clears the wrapper variables it does not own rather than leaving this 0.9.
        distance(Traits{}, 0.1, 0.9);  // leaves DISTANCE set before each case
        const ConfigExpression expression(c.field, probe.callable());
        EXPECT_EQ(expression(Traits{}, 0.7, 0.3).real_value(), 1.0);
        EXPECT_EQ(probe.seen_text(), c.expected) << c.field;
    }
    // The variables keep the last evaluation's values afterwards.
    EXPECT_EQ(engine::variable_global_get("ENERGY_LEVEL").real_value(), 0.7);
}

TEST(ConfigExpression, OnlyTraitsGivenLeavesEnergyLevelUndefined) {
    Probe probe;
    ConfigExpression("weight_explore", probe.callable())(Traits{});
    EXPECT_EQ(probe.seen_text(), "0.25 0.50 0.75 1 0 undefined undefined undefined undefined");

    // Traits may also come from a record read by trait name. Here O is 0.5, the four absent traits
    // read as undefined, and ENERGY_LEVEL is 1.
    RValue record = RValue::record();
    record.struct_value().set("openness", 0.5);  // a struct with missing traits reads them as undefined
    ConfigExpression("weight_explore", probe.callable())(record, 1.0);
    EXPECT_EQ(probe.seen_text(), "0.50 undefined undefined undefined undefined 1 undefined undefined undefined");
}

TEST(ConfigExpression, ErrorsNameTheField) {
    // A platform error thrown by the callable is rethrown as ConfigExpressionError, whose message
    // puts the field name before the original text.
    const ConfigExpression failing("weight_attack_human",
                                   [] () -> RValue { throw engine::PlatformError("unable to add a number to string"); });
    try {
        failing(Traits{}, 0.5);
        FAIL() << "no error";
    } catch (const ConfigExpressionError& error) {
        EXPECT_EQ(error.field(), "weight_attack_human");
        EXPECT_STREQ(error.what(),
                     "Configuration expression \"weight_attack_human\" failed: unable to add a number to string");
    }

    Probe probe;
    probe.result = RValue("high");
    const ConfigExpression text("human_sight_range", probe.callable());
    // number refuses a string but converts an int64 (5 to 5.0) and a bool (true to 1.0).
    EXPECT_THROW(text.number(Traits{}, 0.5), ConfigExpressionError);
    probe.result = RValue::int64(5);
    EXPECT_EQ(text.number(Traits{}, 0.5), 5.0);
    probe.result = RValue(true);
    EXPECT_EQ(text.number(Traits{}, 0.5), 1.0);
    // A value that is no finite number would spread through positions and scores.
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        probe.result = RValue(bad);
        EXPECT_THROW(text.number(Traits{}, 0.5), ConfigExpressionError) << bad;
        // to_number applies the same finiteness rule to a value already in hand.
        EXPECT_THROW(text.to_number(probe.result), ConfigExpressionError) << bad;
    }
}

// A field made from a compiled expression gives the number its call gives, bit for bit, by the direct road
// over reals or, when that cannot answer, through the value; errors still name the field.
TEST(ConfigExpression, ACompiledFieldsNumberIsItsCallsNumber) {
    struct Case {
        const char* text;
        const char* error;  // the message's end, or nullptr when a number comes out
    };
    // With the default traits O is 0.25 and E is 0.75. So sqrt(0.25 - 0.6) is NaN, 1 / (0.25 -
    // 0.25) is inf, power(10, 500) is inf, and (0.75 * 2) == 1.5 gives true, which converts to 1.
    const Case cases[] = {
        {"(0.2 + (O * 2))", nullptr},
        {"((1.2 - ENERGY_LEVEL) * (2 + (C * 2))) / 3", nullptr},
        {"min(1, max(0, (C * 0.5) + ((1 - O) * 0.5)))", nullptr},
        {"O & 1", nullptr},                // int64, converted
        {"(E * 2) == 1.5", nullptr},
        {"O + 'a'", "unable to convert string \"a\" to number"},
        {"ENERGY_LEVEL % 0", "unable to mod by 0"},
        {"1 + TIME", "invalid type for +="},  // TIME is undefined for this field
        {"'text'", "where a number is needed."},
        {"sqrt(O - 0.6)", "it gave NaN where a finite number is needed."},
        {"1 / (O - 0.25)", "it gave inf where a finite number is needed."},
        {"(0 - 1) / (O - 0.25)", "it gave -inf where a finite number is needed."},
        {"power(10, 2000 * O)", "it gave inf where a finite number is needed."},
    };
    GmlCompiler compiler;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ConfigExpression field("weight_explore", compiler.compile_expression_from_string(c.text));
        // Two energy levels, so expressions that read ENERGY_LEVEL are checked at more than one
        // value.
        for (const double level : {0.7, 0.25}) {
            if (!c.error) {
                const double called = field.to_number(field(Traits{}, level));
                const double number = field.number(Traits{}, level);
                // Comparing bits rather than doubles also catches the two roads giving zeros of
                // different sign.
                EXPECT_EQ(std::bit_cast<uint64_t>(number), std::bit_cast<uint64_t>(called));
                continue;
            }
            try {
                field.number(Traits{}, level);
                ADD_FAILURE() << "no error";
            } catch (const ConfigExpressionError& error) {
                EXPECT_EQ(error.field(), "weight_explore");
                // Only the end of the message is fixed, so find just checks that it appears
                // somewhere in what().
                EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
            }
        }
    }
}

}  // namespace
}  // namespace qm
