#include <gtest/gtest.h>

#include <algorithm>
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

// Every curve the game evaluates resolves with its channels, and each starts and ends where its user joins it:
// a bubble appears from nothing to its full size and disappears from its full size to nothing, a flying
// effect's progress runs from its start to its target, and its size stays within the scale range it maps.
TEST(AnimCurve, ManifestCurvesStartAndEndWhereTheirUsersJoinThem) {
    animcurves_clear();
    std::string error;
    ASSERT_TRUE(assets_load(assets_dir(), error)) << error;
    struct Case {
        int curve;
        const char* channel;  // nullptr: channel 0
        double at_start, at_end;
    } cases[] = {
        {0, nullptr, 0, 1},
        {1, "xscale", 1, 1},
        {1, "yscale", 1, 1},
        {2, "xscale", 1, 0},
        {2, "yscale", 1, 0},
        {4, "xscale", 0, 1},
        {4, "yscale", 0, 1},
    };
    for (const Case& c : cases) {
        const AnimCurveChannel* ch = c.channel ? animcurve_get_channel(c.curve, c.channel) : animcurve_get_channel(c.curve, 0);
        ASSERT_NE(ch, nullptr) << "curve " << c.curve << " " << (c.channel ? c.channel : "0");
        EXPECT_EQ(animcurve_channel_evaluate(*ch, 0), c.at_start) << "curve " << c.curve;
        EXPECT_EQ(animcurve_channel_evaluate(*ch, 1), c.at_end) << "curve " << c.curve;
    }
    // Progress never goes back; size stays within 0..1 (mapped onto scales 0 to 0.4) and is not flat.
    const AnimCurveChannel* progress = animcurve_get_channel(0, 0);
    const AnimCurveChannel* size = animcurve_get_channel(3, 0);
    ASSERT_NE(size, nullptr);
    double last = 0, smallest = 1, largest = 0;
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        const double p = animcurve_channel_evaluate(*progress, t);
        EXPECT_GE(p, last) << "progress at " << t;
        last = p;
        const double v = animcurve_channel_evaluate(*size, t);
        smallest = std::min(smallest, v);
        largest = std::max(largest, v);
    }
    EXPECT_GE(smallest, 0);
    EXPECT_LE(largest, 1);
    EXPECT_GT(largest - smallest, 0.5);
}

}  // namespace
}  // namespace engine
