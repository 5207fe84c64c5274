/*
 * Tests the HumanAction base and human_actions_equal, using ProbeAction to fix the type, the
 * referenced ids and the answer of equals while counting its calls. The base has no type and
 * equals nothing, itself included. Equality compares types first and asks only the first action's
 * equals when they match. debug_string is the type name followed by a label for each referenced
 * instance that still exists, or noone for the empty id, with the colour flag handed to the label
 * function LabelScope installs.
 */
#include "humans/human_action.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../trial/trial_test_support.h"
#include "action_types_support.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "humans/human_action_type.h"
#include "trial/trial_entities.h"

namespace qm {
namespace {

// An action of a chosen type that refers to chosen instances and counts how often it is compared.
struct ProbeAction : HumanAction {
    ProbeAction(const HumanActionType* kind, std::vector<engine::InstanceId> refs, bool answer = true)
        : refs(std::move(refs)), answer(answer) {
        // type is set in the body because it is a member of the base, not of ProbeAction.
        type = kind;
    }
    std::vector<engine::InstanceId> refs;
    bool answer;
    // Mutable so the const equals can count its calls.
    mutable int equals_calls = 0;
    bool equals(const HumanAction&) const override {
        ++equals_calls;
        return answer;
    }
    // These ids are what debug_string labels.
    std::vector<engine::InstanceId> instance_fields() const override { return refs; }
};

// Labels that show the colour flag, so that the test sees it handed on.
struct LabelScope {
    LabelScope() {
        set_entity_label_function([](const engine::Instance& e, bool colour) {
            // The label is E plus the id's offset from first_instance_id, with [c] in front when
            // colour is asked.
            return fmt::format("{}E{}", colour ? "[c]" : "", e.id() - engine::first_instance_id);
        });
    }
    // Removes the hook when the scope ends.
    ~LabelScope() { set_entity_label_function(nullptr); }
};

TEST(HumanAction, BaseEndsAtOnceAndEqualsNothing) {
    test::types::ensure_action_types();
    HumanAction base;
    HumanAction other;
    EXPECT_EQ(base.type, nullptr);
    EXPECT_FALSE(base.equals(base));
    EXPECT_FALSE(human_actions_equal(base, other));
}

TEST(HumanAction, EqualityAsksEqualsOnlyForTheSameType) {
    test::types::ensure_action_types();
    struct Case {
        const HumanActionType* a_type;
        const HumanActionType* b_type;
        bool a_answer;
        bool expected;
        int expected_calls;
    };
    const std::vector<Case> cases = {
        {HAT_approach_monster, HAT_avoid_monster, true, false, 0},
        {HAT_approach_food, HAT_approach_food, true, true, 1},
        {HAT_approach_food, HAT_approach_food, false, false, 1},
        {HAT_explore, HAT_attack_human, true, false, 0},
    };
    for (const Case& c : cases) {
        ProbeAction a(c.a_type, {}, c.a_answer);
        // b answers the opposite of a, so the result shows whose equals was asked.
        ProbeAction b(c.b_type, {}, !c.a_answer);
        EXPECT_EQ(human_actions_equal(a, b), c.expected) << c.a_type->debug_name << " vs " << c.b_type->debug_name;
        EXPECT_EQ(a.equals_calls, c.expected_calls);
        EXPECT_EQ(b.equals_calls, 0) << "only the first action is asked";
    }
}

TEST(HumanAction, DebugStringNamesTypeAndLivingReferences) {
    test::types::ensure_action_types();
    test::ObjectScope scope({engine::obj::obj_food});
    LabelScope labels;
    const engine::InstanceId food = test::make(engine::obj::obj_food);
    const engine::InstanceId gone = test::make(engine::obj::obj_food);
    // Destroyed before any action refers to it, so its label is left out of every string.
    engine::instance_destroy(gone);
    const std::string label = fmt::format("E{}", food - engine::first_instance_id);

    const ProbeAction living(HAT_approach_food, {food});
    EXPECT_EQ(living.debug_string(), std::string("Approach Food [c]").append(label));
    // The first two lines match, so colour is on by default.
    EXPECT_EQ(living.debug_string(true), std::string("Approach Food [c]").append(label));
    EXPECT_EQ(living.debug_string(false), std::string("Approach Food ").append(label));
    EXPECT_EQ(ProbeAction(HAT_approach_food, {gone}).debug_string(), "Approach Food");
    // The empty id is written as the word noone instead of being dropped.
    EXPECT_EQ(ProbeAction(HAT_attack_human, {engine::noone}).debug_string(), "Attack Human noone");
    // The dead id is dropped, the living one is labelled without colour, and noone is kept, in the
    // given order.
    EXPECT_EQ(ProbeAction(HAT_exchange_with_human, {gone, food, engine::noone}).debug_string(false),
              std::string("Exchange ").append(label).append(" noone"));
    EXPECT_EQ(ProbeAction(HAT_explore, {}).debug_string(), "Explore");
}

}  // namespace
}  // namespace qm
