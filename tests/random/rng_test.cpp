#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "random/rng.h"

namespace {

using qm::Rng;

TEST(Rng, SeedOneWalksTheReferenceStatesAndDraws) {
    Rng rng(1);
    EXPECT_EQ(rng.rng_random(1), 0.23645552527159452);
    EXPECT_EQ(rng.seed, 1015568748.0);
    EXPECT_EQ(rng.rng_random(1), 0.3692706737201661);
    EXPECT_EQ(rng.seed, 1586005467.0);
    const double states[] = {2165703038.0, 3027450565.0, 217083232.0, 1587069247.0};
    for (double expected : states) {
        rng.rng_irandom(10);
        EXPECT_EQ(rng.seed, expected);
    }
}

TEST(Rng, StepIsTheExactRemainder) {
    // Whole, fractional, negative and huge seeds: every state equals fmod(c + a * seed, 2^32).
    for (double start : {0.0, 1.0, 4294967295.0, 4294967296.0, 0.5, 123.456, -5.0, -609.5, -1e9, 1e15, -3e17}) {
        Rng rng;
        rng.seed = start;  // any state, also one the constructor would have brought into range
        double expected = start;
        for (int i = 0; i < 1000; ++i) {
            expected = std::fmod(Rng::c + Rng::a * expected, Rng::m);
            rng.rng_random(1);
            ASSERT_EQ(rng.seed, expected) << start << " step " << i;
        }
    }
}

TEST(Rng, ReferenceDrawsOfEachKind) {
    Rng dice(1);
    std::vector<double> rolls;
    for (int i = 0; i < 5; ++i) rolls.push_back(dice.rng_irandom_range(1, 6));
    EXPECT_EQ(rolls, (std::vector<double>{2, 3, 4, 5, 1}));

    Rng range(1);
    EXPECT_EQ(range.rng_random_range(2, -3), -1.8177223736420274);
    Rng negative(1);
    EXPECT_EQ(negative.rng_random(-10), -2.3645552527159452);

    // Seeds 0 and 2^32 step to the same state.
    Rng zero(0), top(4294967296.0);
    EXPECT_EQ(zero.rng_random(1), top.rng_random(1));
    EXPECT_EQ(zero.seed, 1013904223.0);
}

TEST(Rng, IntegerDrawBounds) {
    // The state just below 2^32 makes the double product round up, so the top value is reachable.
    // The predecessor state of 4294967295, through the multiplier's inverse modulo 2^32.
    const unsigned long long inverse = 4276115653ULL;
    ASSERT_EQ((1664525ULL * inverse) & 0xffffffffULL, 1ULL);
    const unsigned long long predecessor = ((4294967295ULL - 1013904223ULL) * inverse) & 0xffffffffULL;
    Rng top(static_cast<double>(predecessor));
    EXPECT_EQ(top.rng_irandom(4294967296.0), 4294967296.0);
    EXPECT_EQ(top.seed, 4294967295.0);

    Rng rng(7);
    for (int i = 0; i < 200; ++i) {
        const double before = rng.seed;
        EXPECT_EQ(rng.rng_irandom(0), 0.0);
        EXPECT_NE(rng.seed, before);
        const double a = rng.rng_irandom(3.9);
        EXPECT_TRUE(a >= 0 && a <= 3 && a == std::floor(a));
        const double b = rng.rng_irandom(-3);
        EXPECT_TRUE(b >= -3 && b <= 0);
        const double c = rng.rng_irandom_range(-2.5, 2.5);
        EXPECT_TRUE(c >= -2 && c <= 2);
        Rng x(rng.seed), y(rng.seed);
        EXPECT_EQ(x.rng_irandom_range(6, 1), y.rng_irandom_range(1, 6));
    }
}

TEST(Rng, ChooseAndPicks) {
    Rng empty(1);
    EXPECT_FALSE(empty.rng_choose(std::vector<int>{}).has_value());
    EXPECT_EQ(empty.seed, 1015568748.0);
    Rng one(5);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(one.rng_choose({42}), 42);

    Rng picks(3);
    const std::vector<int> four{0, 1, 2, 3};
    for (int i = 0; i < 100; ++i) {
        const int v = picks.rng_array_get_random(four, 1, 100);
        EXPECT_GE(v, 1);
    }

    Rng dflt(9);
    EXPECT_EQ(dflt.rng_array_get_random_element_or_default(std::vector<int>{}, -7), -7);
    EXPECT_EQ(dflt.seed, 9.0);

    // 10, 11 and 12 from [[10, 11], [], [12]], about a third each; all-empty arrays give nothing after one step.
    Rng many(11);
    const std::vector<std::vector<int>> arrays{{10, 11}, {}, {12}};
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) ++counts[*many.rng_array_get_random_element_from_many(arrays) - 10];
    for (int c : counts) EXPECT_NEAR(c, 1000, 120);
    Rng none(11);
    EXPECT_FALSE(none.rng_array_get_random_element_from_many(std::vector<std::vector<int>>{{}, {}}).has_value());
    EXPECT_NE(none.seed, 11.0);

    Rng pop(2);
    std::vector<std::string> three{"a", "b", "c"};
    const std::string taken = pop.rng_array_pop_random(three);
    ASSERT_EQ(three.size(), 2u);
    std::vector<std::string> expected{"a", "b", "c"};
    expected.erase(std::find(expected.begin(), expected.end(), taken));
    EXPECT_EQ(three, expected);
}

TEST(Rng, Shuffles) {
    Rng rng(1);
    std::vector<int> five{0, 1, 2, 3, 4};
    rng.rng_array_shuffle(five);
    EXPECT_EQ(five, (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_EQ(rng.seed, 217083232.0);

    Rng zero(1);
    std::vector<int> kept{5, 6, 7};
    zero.rng_array_shuffle(kept, 1, 0);
    EXPECT_EQ(kept, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(zero.seed, 1.0);
    zero.rng_array_shuffle(kept, 2, 1);  // one position: one step, no change
    EXPECT_EQ(kept, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(zero.seed, 1015568748.0);

    Rng span(4);
    std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int round = 0; round < 20; ++round) {
        span.rng_array_shuffle(ten, 3, 4);
        EXPECT_EQ(ten[0] + ten[1] * 10 + ten[2] * 100, 210);
        EXPECT_EQ(ten[7] + ten[8] * 10 + ten[9] * 100, 987);
    }

    Rng copy(1);
    const std::vector<int> original{0, 1, 2, 3, 4};
    EXPECT_EQ(copy.rng_array_shuffled(original), (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_EQ(original, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(Rng, NegativeStatesStayInsideTheArray) {
    // A negative state (set directly: the constructor never makes one) steps to negative states; positions still
    // land inside the span instead of before it.
    Rng rng;
    rng.seed = -100000;
    std::vector<int> values{1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 200; ++i) {
        rng.rng_array_shuffle(values, 1, 4);
        EXPECT_EQ(values[0], 1);
        const int v = rng.rng_array_get_random(values, 2, 3);
        EXPECT_NE(v, values[0]);
        EXPECT_NE(v, values[1]);
        EXPECT_NE(v, values[5]);
        EXPECT_TRUE(rng.rng_choose({7, 8}).has_value());
    }
    EXPECT_LT(rng.seed, 0);
}

TEST(Rng, EverySeedIsBroughtIntoTheGeneratorsRange) {
    struct Case {
        double given;
        double used;
    };
    const Case cases[] = {
        {42, 42},
        {0, 0},
        {4294967295.0, 4294967295.0},
        {4294967296.0, 0},               // 2^32
        {4294967296.0 + 7, 7},
        {-1, 4294967295.0},
        {-100000, 4294867296.0},
        {-4294967296.0 * 3 - 2, 4294967294.0},
        {42.9, 42},                      // truncated toward zero
        {-0.5, 0},
        {-2.5, 4294967294.0},
        {1e20, std::fmod(1e20, 4294967296.0)},
        {-3e17, 4294967296.0 - std::fmod(3e17, 4294967296.0)},
        {-1e300, 0},                     // a multiple of 2^32, as every double from 2^85 on
    };
    for (const Case& c : cases) {
        Rng rng(c.given);
        EXPECT_EQ(rng.seed, c.used) << c.given;
        EXPECT_FALSE(std::signbit(rng.seed)) << c.given;
        EXPECT_EQ(qm::rng_seed_in_range(c.given), c.used) << c.given;
    }
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL})
        EXPECT_THROW(qm::rng_seed_in_range(bad), std::invalid_argument) << bad;
}

TEST(Rng, SeedsThatSteppedExactlyKeepTheirSequence) {
    // 2^32, small negative seeds and whole seeds just above 2^32 stepped exactly before they were brought into
    // range: their states are unchanged.
    for (double given : {4294967296.0, -1.0, -5.0, -609.0, 4294967296.0 + 12345, 5e9}) {
        double raw = given;
        Rng rng(given);
        for (int i = 0; i < 100; ++i) {
            raw = std::fmod(Rng::c + Rng::a * raw, Rng::m);
            rng.rng_random(1);
            ASSERT_EQ(rng.seed, raw) << given << " step " << i;
        }
    }
}

TEST(Rng, DrawsFromAnySeedFallInsideTheirBounds) {
    // Negative, huge and fractional seeds draw like any other: reals in [0, n), integers in [0, n], and every
    // weighted choice's random number in [0, 1) (a negative state made every one fall back to its default).
    for (double given : {-100000.0, -1.0, -3e17, 1e20, 42.5, -0.75, 4294967296.0 * 1000}) {
        Rng rng(given);
        double low = 1, high = 0;
        for (int i = 0; i < 2000; ++i) {
            const double u = rng.rng_random(1);
            ASSERT_TRUE(u >= 0 && u < 1) << given;
            low = std::min(low, u);
            high = std::max(high, u);
            const double k = rng.rng_irandom(4294967296.0);
            ASSERT_TRUE(k >= 0 && k <= 4294967296.0 && k == std::floor(k)) << given;
        }
        EXPECT_LT(low, 0.01) << given;
        EXPECT_GT(high, 0.99) << given;
    }
}

}  // namespace
