/*
 * Tests random picking, popping and shuffling over vectors. Each test sets a fixed seed, so the
 * draws repeat from run to run. Picks and shuffles take an optional start and count that limit
 * them to a span.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/global_random.h"
#include "util/array_transforms.h"

namespace {

using Numbers = std::vector<double>;

TEST(ArrayRandom, PicksStayInsideTheSpan) {
    engine::random_set_seed(12345);
    const Numbers five{0, 1, 2, 3, 4};
    std::map<double, int> from_two;
    std::map<double, int> from_one;
    for (int i = 0; i < 400; ++i) {
        // From index 2 to the end, only 2, 3 and 4 can come up.
        ++from_two[qm::array_get_random(five, 2)];
        // The count of 100 is clipped to the end, so the values run from 1 to 4.
        ++from_one[qm::array_get_random(five, 1, 100)];
    }
    EXPECT_EQ(from_two.size(), 3u);
    EXPECT_EQ(from_two.begin()->first, 2);
    EXPECT_EQ(from_one.size(), 4u);
    EXPECT_EQ(from_one.begin()->first, 1);
}

TEST(ArrayRandom, PopRemovesEveryElementAboutEquallyOften) {
    engine::random_set_seed(777);
    Numbers single{7};
    EXPECT_EQ(qm::array_pop_random(single), 7);
    EXPECT_TRUE(single.empty());
    std::map<double, int> counts;
    for (int i = 0; i < 4000; ++i) {
        Numbers v{1, 2, 3, 4};
        ++counts[qm::array_pop_random(v)];
        ASSERT_EQ(v.size(), 3u);
    }
    // 4000 pops over 4 values give an expected 1000 each, with 150 allowed either way.
    for (const auto& [value, count] : counts) EXPECT_NEAR(count, 1000, 150) << value;
}

TEST(ArrayRandom, ShuffleChangesOnlyItsSpan) {
    engine::random_set_seed(99);
    const Numbers original{0, 1, 2, 3, 4, 5};
    bool moved = false;
    for (int i = 0; i < 50; ++i) {
        const Numbers shuffled = qm::array_shuffled(original, 1, 2);
        EXPECT_EQ(shuffled[0], 0);
        EXPECT_EQ(shuffled[3], 3);
        EXPECT_EQ(shuffled[5], 5);
        // Only indices 1 and 2 may move; seeing 2 at index 1 shows the shuffle did something.
        moved = moved || shuffled[1] == 2;
    }
    EXPECT_TRUE(moved);
    Numbers all = original;
    qm::array_shuffle(all);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, original);
    Numbers past_end = original;
    // Start 4 with count 5 runs past the six elements.
    EXPECT_THROW(qm::array_shuffle(past_end, 4, 5), engine::PlatformError);
}

TEST(ArrayRandom, AnEmptySpanRaisesTheIndexError) {
    const Numbers empty;
    EXPECT_THROW(qm::array_get_random(empty), engine::PlatformError);
}

}  // namespace
