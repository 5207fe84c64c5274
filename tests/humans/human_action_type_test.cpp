/*
 * Checks the nine human action type singletons. After setup, the global list must hold the same
 * records as the HAT_ globals, in a fixed order and with the expected debug names. Each type's
 * weight must come from its own configuration expression of traits and energy level. A weight that
 * is not a number must raise an error naming its field. A second initialisation must report one
 * startup error and replace the records, while the old ones stay readable.
 */
#include "humans/human_action_type.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "action_types_support.h"
#include "startup/startup_services.h"
#include "util/logger.h"

namespace qm {
namespace {

using test::types::ConfigsScope;
using test::types::ensure_action_types;
using test::types::expr;
using test::types::ExprInputs;

// Holds the address of a type's global rather than its value, so the pointer is read only after
// ensure_action_types has set it. It also holds the expected debug name and the configuration
// member that stores the type's weight expression.
struct Row {
    const HumanActionType* const* global;
    const char* debug_name;
    ConfigExpression GameConfigurations::*weight;
};

// The order is part of the rule: entry i must be the same record as all_human_action_types[i].
const std::array<Row, 9> kTypes = {{
    {&HAT_approach_food, "Approach Food", &GameConfigurations::weight_approach_food},
    {&HAT_approach_monster, "Approach Monster", &GameConfigurations::weight_approach_monster},
    {&HAT_approach_human, "Approach Human", &GameConfigurations::weight_approach_human},
    {&HAT_avoid_monster, "Avoid Monster", &GameConfigurations::weight_avoid_monster},
    {&HAT_avoid_human, "Avoid Human", &GameConfigurations::weight_avoid_human},
    {&HAT_attack_monster, "Attack Monster", &GameConfigurations::weight_attack_monster},
    {&HAT_attack_human, "Attack Human", &GameConfigurations::weight_attack_human},
    {&HAT_exchange_with_human, "Exchange", &GameConfigurations::weight_exchange_with_human},
    {&HAT_explore, "Explore", &GameConfigurations::weight_explore},
}};

TEST(HumanActionTypes, NineSingletonsInTheirOrderEachTheSameRecordAsItsArrayEntry) {
    ensure_action_types();
    // ASSERT rather than EXPECT, so a list of the wrong size stops the test before the loop
    // indexes past its end.
    ASSERT_EQ(all_human_action_types.size(), kTypes.size());
    for (std::size_t i = 0; i < kTypes.size(); ++i) {
        SCOPED_TRACE(kTypes[i].debug_name);
        // A null global here means the types were never initialised, and comparing records would
        // say nothing.
        ASSERT_NE(*kTypes[i].global, nullptr);
        EXPECT_EQ(all_human_action_types[i], *kTypes[i].global);
        EXPECT_EQ(all_human_action_types[i]->debug_name, kTypes[i].debug_name);
    }
}

// Each type reads its own expression, with the traits and the energy level unchanged, and returns its value
// unclamped: expression k gives 10 O + 2 ENERGY_LEVEL - k, which is 3 - k here (zero and negatives included).
TEST(HumanActionTypes, WeightIsTheTypesOwnExpressionOfTraitsAndEnergyLevelUnchanged) {
    ensure_action_types();
    auto configs = std::make_shared<GameConfigurations>();
    // For k = 8 (Explore) the value is 10 * 0.2 + 2 * 0.5 - 8 = -5, so any clamping to zero or
    // above would show up.
    for (std::size_t k = 0; k < kTypes.size(); ++k)
        (*configs).*kTypes[k].weight =
            expr("w", [k](const ExprInputs& in) { return 10 * in.o + 2 * in.energy_level - double(k); });
    ConfigsScope scope(configs);
    // The first trait is what the expression reads as O. The other four are 0.9 so that a type
    // reading the wrong trait would give a different number.
    const PersonalityTraits traits{0.2, 0.9, 0.9, 0.9, 0.9};
    for (std::size_t k = 0; k < kTypes.size(); ++k) {
        SCOPED_TRACE(kTypes[k].debug_name);
        // The second argument, 0.5, is what the expression reads as ENERGY_LEVEL.
        EXPECT_DOUBLE_EQ((*kTypes[k].global)->get_weight(traits, 0.5), 3.0 - double(k));
    }
}

TEST(HumanActionTypes, AWeightThatIsNoNumberIsAnErrorNamingTheField) {
    ensure_action_types();
    auto configs = std::make_shared<GameConfigurations>();
    // The expression yields a string value, which get_weight cannot turn into a weight.
    configs->weight_explore = ConfigExpression("weight_explore", [] { return engine::RValue("many"); });
    ConfigsScope scope(configs);
    try {
        HAT_explore->get_weight(PersonalityTraits{}, 1);
        // Reached only if get_weight returned instead of throwing.
        FAIL() << "no error";
    } catch (const ConfigExpressionError& e) {
        EXPECT_EQ(e.field(), "weight_explore");
    }
}

TEST(HumanActionTypes, ASecondInitialisationIsReportedAndMakesNewRecordsWhileOldOnesStayValid) {
    initialize_human_action_types();  // the first call of this test's run (each test starts as a fresh program)
    const HumanActionType* old_explore = HAT_explore;
    // The capture starts after the first initialisation, so only the second call's report is
    // counted.
    StartupReportCapture capture;
    initialize_human_action_types();
    ASSERT_EQ(capture.count(StartupReportCapture::Line::Level::Error), 1u);
    // rfind with position 0 matches only at the start, so this checks that the line begins with
    // called_more_than_once.
    EXPECT_EQ(capture.lines[0].text.rfind(called_more_than_once, 0), 0u) << capture.lines[0].text;
    ASSERT_EQ(all_human_action_types.size(), 9u);
    // The second call repoints the global at a new record instead of reusing the old one.
    EXPECT_NE(HAT_explore, old_explore);
    EXPECT_EQ(all_human_action_types[8], HAT_explore);
    // The old record is still alive and intact after being replaced.
    EXPECT_EQ(old_explore->debug_name, "Explore");
}

}  // namespace
}  // namespace qm
