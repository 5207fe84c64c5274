#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "random/rng.h"
#include "trial/personality_traits.h"

namespace qm {
namespace {

std::array<double, 5> values_of(const PersonalityTraits& t) {
    return {t.openness, t.conscientiousness, t.extraversion, t.agreeableness, t.neuroticism};
}

TEST(PersonalityTraitPermutations, OpennessVariesSlowestAndNeuroticismFastest) {
    const std::array<std::vector<double>, 5> options = {
        std::vector<double>{0.1, 0.9}, {0.2, 0.4, 0.6}, {0.3}, {0.7}, {0.0, 1.0}};
    const auto all =
        personality_traits_make_all_permutations(options[0], options[1], options[2], options[3], options[4]);
    ASSERT_EQ(all.size(), 2u * 3u * 1u * 1u * 2u);

    // Record i is the mixed-radix number i read with openness as its most significant digit.
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::size_t rest = i;
        std::array<double, 5> expected{};
        for (int trait = 4; trait >= 0; --trait) {
            expected[trait] = options[trait][rest % options[trait].size()];
            rest /= options[trait].size();
        }
        EXPECT_EQ(values_of(*all[i]), expected) << "record " << i;
    }
    // The neighbours named by the order: the first two differ in neuroticism only, the seventh record is the first
    // with the second openness value.
    EXPECT_NE(all[0]->neuroticism, all[1]->neuroticism);
    EXPECT_EQ(all[0]->conscientiousness, all[1]->conscientiousness);
    EXPECT_EQ(all[5]->openness, 0.1);
    EXPECT_EQ(all[6]->openness, 0.9);
}

TEST(PersonalityTraitPermutations, AnEmptyOptionListGivesNoCombination) {
    const std::vector<double> two = {0.25, 0.75};
    for (int empty_at = 0; empty_at < 5; ++empty_at) {
        std::array<std::vector<double>, 5> options = {two, two, two, two, two};
        options[empty_at].clear();
        EXPECT_TRUE(
            personality_traits_make_all_permutations(options[0], options[1], options[2], options[3], options[4])
                .empty())
            << "empty list at trait " << empty_at;
    }
}

TEST(PersonalityTraitPermutations, DuplicatesAreKeptAndEveryRecordIsItsOwn) {
    const auto all = personality_traits_make_all_permutations({0.5, 0.5}, {0.1}, {0.1}, {0.1}, {0.1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(values_of(*all[0]), values_of(*all[1]));
    all[0]->openness = 0.8;
    EXPECT_EQ(all[1]->openness, 0.5);
}

TEST(PersonalityTraitsCopied, CopyAndOriginalChangeIndependently) {
    PersonalityTraits original{0.1, 0.2, 0.3, 0.4, 0.5};
    PersonalityTraits copy = personality_traits_copied(original);
    EXPECT_EQ(values_of(copy), values_of(original));
    copy.extraversion = 0.9;
    EXPECT_EQ(original.extraversion, 0.3);
    original.neuroticism = 0.0;
    EXPECT_EQ(copy.neuroticism, 0.5);
}

TEST(PersonalityTraitsFromRanges, DrawsFiveStepsInTraitOrder) {
    // Full ranges: each trait is the next draw of a twin generator.
    const PersonalityTraitRanges full{{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}};
    Rng rng(12345), twin(12345);
    const PersonalityTraits drawn = personality_traits_from_ranges(full, rng);
    for (double value : values_of(drawn)) EXPECT_DOUBLE_EQ(value, twin.rng_random(1));
    EXPECT_EQ(rng.seed, twin.seed);

    // A range of one value gives that value and still takes its step.
    const PersonalityTraitRanges fixed{{0.3, 0.3}, {0.3, 0.3}, {0.3, 0.3}, {0.3, 0.3}, {0.3, 0.3}};
    Rng a(77), b(77);
    for (double value : values_of(personality_traits_from_ranges(fixed, a))) EXPECT_DOUBLE_EQ(value, 0.3);
    for (int i = 0; i < 5; ++i) b.rng_random(1);
    EXPECT_EQ(a.seed, b.seed);

    // A reversed range draws between its ends.
    const PersonalityTraitRanges reversed{{0.9, 0.1}, {0.9, 0.1}, {0.9, 0.1}, {0.9, 0.1}, {0.9, 0.1}};
    Rng r(4242);
    for (int k = 0; k < 20; ++k)
        for (double value : values_of(personality_traits_from_ranges(reversed, r))) {
            EXPECT_GE(value, 0.1);
            EXPECT_LE(value, 0.9);
        }
}

}  // namespace
}  // namespace qm
