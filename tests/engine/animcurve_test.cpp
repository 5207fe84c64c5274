#include <gtest/gtest.h>

#include <string>

#include "engine/animcurve.h"
#include "engine/gfx/asset_manifest.h"

namespace engine {
namespace {

TEST(AnimCurve, EvaluatesBetweenPointsAndHoldsTheEnds) {
    animcurves_clear();
    // Points given out of order are sorted by position.
    animcurve_register(4, {"test", {{"lin", AnimCurveType::Linear, {{1, 3}, {0, 1}, {0.5, 2}}},
                                    {"smooth", AnimCurveType::Smooth, {{0, 0}, {1, 10}}},
                                    {"empty", AnimCurveType::Linear, {}}}});
    const AnimCurveChannel* lin = animcurve_get_channel(4, "lin");
    const AnimCurveChannel* smooth = animcurve_get_channel(4, 1);
    ASSERT_NE(lin, nullptr);
    ASSERT_NE(smooth, nullptr);
    EXPECT_EQ(smooth->name, "smooth");
    struct Case {
        const AnimCurveChannel* channel;
        double pos, expected;
    } cases[] = {
        {lin, -1, 1},    {lin, 0, 1},      {lin, 0.25, 1.5}, {lin, 0.5, 2},   {lin, 0.75, 2.5},
        {lin, 1, 3},     {lin, 2, 3},      {smooth, 0.5, 5}, {smooth, 0.25, 1.5625},
        {smooth, 0.9, 9.72},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(animcurve_channel_evaluate(*c.channel, c.pos), c.expected, 1e-12)
            << c.channel->name << " at " << c.pos;
    }
    EXPECT_EQ(animcurve_channel_evaluate(*animcurve_get_channel(4, "empty"), 0.5), 0);
    EXPECT_EQ(animcurve_get_channel(4, "missing"), nullptr);
    EXPECT_EQ(animcurve_get_channel(4, 3), nullptr);
    EXPECT_EQ(animcurve_get_channel(5, "lin"), nullptr);
    EXPECT_FALSE(animcurve_exists(5));
}

// The manifest registers its curves, with both channels that start and end at 1.
TEST(AnimCurve, ManifestRegistersTheCreatureExchangeCurve) {
    animcurves_clear();
    std::string error;
    ASSERT_TRUE(assets_load(assets_dir(), error)) << error;
    ASSERT_TRUE(animcurve_exists(1));
    for (const char* name : {"xscale", "yscale"}) {
        const AnimCurveChannel* ch = animcurve_get_channel(1, name);
        ASSERT_NE(ch, nullptr) << name;
        EXPECT_EQ(animcurve_channel_evaluate(*ch, 0), 1) << name;
        EXPECT_EQ(animcurve_channel_evaluate(*ch, 1), 1) << name;
        EXPECT_NE(animcurve_channel_evaluate(*ch, 0.3), 1) << name;
    }
}

}  // namespace
}  // namespace engine
