/*
 * Pins the engine's comparison tolerance: gaps of 1e-6 and 5e-6 count as equal, while 1e-3 does
 * not.
 */
#include <gtest/gtest.h>

#include "engine/compare.h"

namespace {

TEST(Compare, ToleranceBoundaries) {
    using namespace engine;
    EXPECT_TRUE(eq(1.0, 1.000001));
    EXPECT_FALSE(eq(1.0, 1.001));
    EXPECT_FALSE(gt(0.000005, 0.0));
    EXPECT_TRUE(le(0.000005, 0.0));
    EXPECT_TRUE(lt(1.0, 1.1));
    EXPECT_FALSE(lt(1.0, 1.000001));
    EXPECT_TRUE(ge(1.0, 1.000001));
}

}  // namespace
