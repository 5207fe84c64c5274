#include <gtest/gtest.h>

#include "engine/globals.h"

using namespace engine;

namespace {

TEST(Globals, ExistingWhileUndefinedDiffersFromNeverSet) {
    EXPECT_FALSE(variable_global_exists("WEIGHT"));
    EXPECT_TRUE(variable_global_get("WEIGHT").is_undefined());
    variable_global_set("WEIGHT", RValue());
    EXPECT_TRUE(variable_global_exists("WEIGHT"));
    EXPECT_TRUE(variable_global_get("WEIGHT").is_undefined());
    EXPECT_EQ(variable_global_get_names(), std::vector<std::string>{"WEIGHT"});
}

TEST(Globals, SlotsKeepTheirAddressAndSeeLaterWrites) {
    GlobalSlot& speed = global_slot("speed");
    EXPECT_FALSE(speed.exists);  // asking for a slot does not make the variable exist
    EXPECT_FALSE(variable_global_exists("speed"));
    for (int i = 0; i < 1000; ++i) global_slot("filler" + std::to_string(i));
    variable_global_set("speed", RValue(2.5));
    EXPECT_EQ(&global_slot("speed"), &speed);
    EXPECT_EQ(global_slot_find("speed"), &speed);
    EXPECT_TRUE(speed.exists);
    EXPECT_TRUE(speed.value.is_real());
    EXPECT_EQ(global_slot_find("never"), nullptr);
}

// A bound number is the slot's own: stores through the address are what later reads see, until a value of
// another kind replaces it; binding keeps a real already there and makes a missing variable exist.
TEST(Globals, BoundNumbersAreChangedInPlaceUntilAnotherKindIsWritten) {
    GlobalSlot& kept = global_slot("bound_kept");
    kept.set(RValue(0.75));
    double* const kept_number = kept.bind_real();
    ASSERT_NE(kept_number, nullptr);
    EXPECT_EQ(*kept_number, 0.75);
    *kept_number = -3.5;
    EXPECT_EQ(variable_global_get("bound_kept").real_value(), -3.5);

    EXPECT_FALSE(variable_global_exists("bound_new"));
    GlobalSlot& made = global_slot("bound_new");
    made.set(RValue("text"));
    double* const made_number = made.bind_real();
    EXPECT_TRUE(variable_global_exists("bound_new"));
    EXPECT_EQ(variable_global_get("bound_new").real_value(), 0.0);
    *made_number = 8;
    EXPECT_EQ(variable_global_get("bound_new").real_value(), 8.0);
    variable_global_set("bound_new", RValue("again text"));
    EXPECT_EQ(made.value.real_address(), nullptr);
    EXPECT_EQ(variable_global_get("bound_new").string_value(), "again text");
}

}  // namespace
