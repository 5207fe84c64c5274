#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "random/weighted_random_sampler.h"

namespace {

using engine::RValue;
using qm::Rng;
using Sampler = qm::WeightedRandomSampler<std::string>;

// A generator whose next step lands on `state`, so its next rng_random(n) is state / 2^32 * n exactly.
Rng rng_stepping_to(unsigned long long state) {
    const unsigned long long inverse = 4276115653ULL;  // of the multiplier, modulo 2^32
    return Rng(static_cast<double>(((state - 1013904223ULL) * inverse) & 0xffffffffULL));
}

TEST(WeightedRandomSampler, InjectedDrawsAndTheThreshold) {
    Sampler sampler;
    sampler.add("A", 1);
    sampler.add("B", 1);
    struct Case {
        unsigned long long state;  // draw = state / 2^32 * 2
        const char* expected;
    };
    const Case cases[] = {
        {1ULL << 31, "A"},        // a draw of exactly 1 equals the running sum: the earlier entry
        {3221225472ULL, "B"},     // 1.5
        {0, "none"},              // 0 picks nothing
        {2147, "none"},           // 0.000001: within the tolerance of 0
        {(1ULL << 31) + 5000, "A"},  // 1.0000023: still equal to 1 within the tolerance
        {(1ULL << 31) + 50000, "B"},  // 1.000023: past it
    };
    for (const Case& c : cases) {
        Rng rng = rng_stepping_to(c.state);
        EXPECT_EQ(sampler.get("none", &rng), c.expected) << c.state;
    }
}

TEST(WeightedRandomSampler, IgnoredWeightsAndEmptySamplers) {
    Sampler sampler;
    Rng rng(4);
    EXPECT_EQ(sampler.get("d", &rng), "d");
    EXPECT_EQ(rng.seed, 4.0);
    std::vector<std::string> out{"x", "y"};
    EXPECT_EQ(sampler.get_ordered_array(out, &rng), 0u);
    EXPECT_EQ(out, (std::vector<std::string>{"x", "y"}));

    for (double w : {0.0, -1.0, 0.00001}) sampler.add("v", w);
    EXPECT_EQ(sampler.get_num_elements(), 0u);
    EXPECT_EQ(sampler.total_weight, 0);
}

TEST(WeightedRandomSampler, ChangeWeightAndClear) {
    Sampler sampler;
    sampler.add("A", 2);
    sampler.add("B", 3);
    EXPECT_FALSE(sampler.change_weight_at(-1, 1));
    EXPECT_FALSE(sampler.change_weight_at(2, 1));
    EXPECT_TRUE(sampler.change_weight_at(0, 0));
    EXPECT_EQ(sampler.get_num_elements(), 2u);
    EXPECT_EQ(sampler.total_weight, 3);
    Rng rng(9);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(sampler.get("d", &rng), "B");
    EXPECT_TRUE(sampler.change_weight_at(1, 0));
    std::vector<std::string> out;
    EXPECT_EQ(sampler.get("d", &rng), "d");
    EXPECT_EQ(sampler.get_ordered_array(out, &rng), 0u);

    sampler.clear();
    EXPECT_EQ(sampler.get_num_elements(), 0u);
    EXPECT_EQ(sampler.total_weight, 0);
}

TEST(WeightedRandomSampler, OrderedArrayKeepsTheTailAndIsReproducible) {
    Sampler sampler;
    sampler.add("A", 1);
    sampler.add("B", 5);
    sampler.add("C", 2);
    std::vector<std::string> out{"1", "2", "3", "4", "5"};
    Rng rng(77);
    EXPECT_EQ(sampler.get_ordered_array(out, &rng), 3u);
    EXPECT_EQ(out[3], "4");
    EXPECT_EQ(out[4], "5");

    // Same seed, same orderings and the same draws, call after call.
    Rng a(123), b(123);
    for (int i = 0; i < 20; ++i) {
        std::vector<std::string> x, y;
        sampler.get_ordered_array(x, &a);
        sampler.get_ordered_array(y, &b);
        EXPECT_EQ(x, y);
        EXPECT_EQ(sampler.get("", &a), sampler.get("", &b));
    }
    EXPECT_EQ(a.seed, b.seed);

    // The heavy value leads most often.
    int b_first = 0;
    Rng many(5);
    for (int i = 0; i < 1000; ++i) {
        std::vector<std::string> x;
        sampler.get_ordered_array(x, &many);
        b_first += x[0] == "B";
    }
    EXPECT_GT(b_first, 600);
}

TEST(WeightedRandomSampler, NestedSamplers) {
    auto inner = std::make_shared<Sampler>();
    inner->add("B", 1);
    inner->add("C", 3);
    Sampler outer;
    outer.add("A", 1);
    outer.add_sampler(inner, 1);
    EXPECT_EQ(outer.get_num_elements(), 2u);

    // Priorities come from [0, 0.5), [0, 0.125) and [0, 0.375): the draws of A, B and C in that order.
    Rng rng(31);
    Rng replay(31);
    std::vector<std::string> out;
    EXPECT_EQ(outer.get_ordered_array(out, &rng), 3u);
    const double pa = replay.rng_random(0.5), pb = replay.rng_random(0.125), pc = replay.rng_random(0.375);
    std::vector<std::pair<double, std::string>> expected{{pa, "A"}, {pb, "B"}, {pc, "C"}};
    std::stable_sort(expected.begin(), expected.end(), [](auto& l, auto& r) { return l.first > r.first; });
    EXPECT_EQ(out, (std::vector<std::string>{expected[0].second, expected[1].second, expected[2].second}));
    EXPECT_EQ(rng.seed, replay.seed);

    // A draw past A's weight reaches the nested sampler, which draws once more with the same generator.
    Rng into_inner = rng_stepping_to(3221225472ULL);  // 1.5 of 2
    const std::string picked = outer.get("none", &into_inner);
    EXPECT_TRUE(picked == "B" || picked == "C");
    Rng replay_inner = rng_stepping_to(3221225472ULL);
    replay_inner.rng_random(2);
    EXPECT_EQ(picked, replay_inner.rng_random(4) > 1 ? "C" : "B");
}

TEST(WeightedRandomSampler, EqualPrioritiesFollowTheQueueRules) {
    // Three weights changed to 0 give three priorities of 0. The queue takes the earliest of equal entries and
    // moves its last entry into the gap, so after s (the only positive priority) come p, then r, then q.
    Sampler sampler;
    for (const char* v : {"p", "q", "r", "s"}) sampler.add(v, 1);
    for (int i = 0; i < 3; ++i) sampler.change_weight_at(i, 0);
    std::vector<std::string> out;
    Rng rng(1);
    EXPECT_EQ(sampler.get_ordered_array(out, &rng), 4u);
    EXPECT_EQ(out, (std::vector<std::string>{"s", "p", "r", "q"}));
}

TEST(WeightedRandomSampler, FromFlatArray) {
    EXPECT_EQ(qm::weighted_random_sampler_from_array({}).get_num_elements(), 0u);
    auto sampler = qm::weighted_random_sampler_from_array({RValue(10), RValue(2), RValue(20), RValue(0)});
    ASSERT_EQ(sampler.get_num_elements(), 1u);
    EXPECT_EQ(sampler.get_elements()[0].value.real_value(), 10);
    EXPECT_EQ(sampler.total_weight, 2);
    EXPECT_THROW(qm::weighted_random_sampler_from_array({RValue(1), RValue(2), RValue(3)}), engine::PlatformError);
    // Without a generator the global one draws.
    EXPECT_EQ(sampler.get(RValue()).real_value(), 10);
}

}  // namespace
