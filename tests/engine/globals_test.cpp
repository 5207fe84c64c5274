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

}  // namespace
