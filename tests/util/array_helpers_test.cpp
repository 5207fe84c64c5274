/*
 * Tests the array helpers on number vectors, string vectors and engine arrays of dynamic values.
 * Across them, numbers within a small epsilon count as equal, strings and numbers are compared
 * loosely, and arrays are compared by identity. Index arguments within that epsilon of a whole
 * number act as that index. Helpers with an -ed name return a new array; the others change their
 * argument.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "util/array_search.h"
#include "util/array_transforms.h"

namespace {

using engine::RValue;
using Numbers = std::vector<double>;

TEST(ArrayHelpers, ConstructionSwapAndMembership) {
    // With no arguments the result is empty; otherwise each argument becomes one element,
    // undefined included.
    EXPECT_TRUE(qm::array_create_with().empty());
    const engine::Array made = qm::array_create_with(1, "a", RValue());
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[1].string_value(), "a");
    EXPECT_TRUE(made[2].is_undefined());

    Numbers v{1, 2, 3};
    qm::array_swap(v, 0, 2);
    EXPECT_EQ(v, (Numbers{3, 2, 1}));
    // 1.000001 counts as index 1, so this swaps an element with itself.
    qm::array_swap(v, 1, 1.000001);
    EXPECT_EQ(v, (Numbers{3, 2, 1}));
    // Index 3 is past the end of three elements.
    EXPECT_THROW(qm::array_swap(v, 0, 3), engine::PlatformError);

    EXPECT_TRUE(qm::array_contains(Numbers{1, 2, 3}, 2.000001));
    // The string "1" matches the number 1, but "x" does not match 0.
    EXPECT_TRUE(qm::array_contains(engine::Array{RValue("1")}, RValue(1)));
    EXPECT_FALSE(qm::array_contains(engine::Array{RValue("x")}, RValue(0)));
    const RValue inner = RValue::array({RValue(1)});
    // A separate array with the same contents does not match; only the same array does.
    EXPECT_FALSE(qm::array_contains(engine::Array{inner}, RValue::array({RValue(1)})));
    EXPECT_TRUE(qm::array_contains(engine::Array{inner}, inner));
}

TEST(ArrayHelpers, MapFilterReduceSum) {
    Numbers v{1, 2, 3};
    // The callback gets the element and its index, so 2 at index 1 becomes 2 × 10 + 1 = 21.
    qm::array_map(v, [](double e, int64_t i) { return e * 10 + static_cast<double>(i); });
    EXPECT_EQ(v, (Numbers{10, 21, 32}));
    const auto names = qm::array_mapped(v, [](double e) { return std::to_string(static_cast<int>(e)); });
    EXPECT_EQ(names, (std::vector<std::string>{"10", "21", "32"}));

    Numbers w{1, 2, 3, 4};
    const Numbers* address = &w;
    // Keeps odd indices, so 2 and 4 from positions 1 and 3 remain.
    qm::array_filter(w, [](double, int64_t i) { return i % 2 == 1; });
    EXPECT_EQ(w, (Numbers{2, 4}));
    qm::array_filter(w, [](double) { return RValue(0.5); });  // 0.5 is not true
    EXPECT_TRUE(w.empty());
    // Filtering in place keeps the same vector object.
    EXPECT_EQ(&w, address);
    EXPECT_EQ(qm::array_filtered(Numbers{1, 2, 3}, [](double e) { return e > 1; }), (Numbers{2, 3}));

    // A predicate that raises leaves the array as it was.
    Numbers keep{1, 2, 3};
    // The throw comes at the third element, after two calls returned false, yet nothing was
    // removed.
    EXPECT_THROW(qm::array_filter(keep, [](double e) -> bool { if (e > 2) throw std::runtime_error("x"); return false; }),
                 std::runtime_error);
    EXPECT_EQ(keep, (Numbers{1, 2, 3}));

    std::vector<RValue> first_args;
    // Without an initial value, the first call gets undefined as the accumulator.
    qm::array_reduce(Numbers{1, 2}, [&](const RValue& acc, double e) {
        first_args.push_back(acc);
        return RValue(e);
    });
    EXPECT_TRUE(first_args.at(0).is_undefined());
    EXPECT_EQ(qm::array_reduce(Numbers{1, 2, 3}, [](double acc, double e) { return acc + e; }, 0.0), 6);
    // An empty array returns the initial value untouched.
    EXPECT_EQ(qm::array_reduce(Numbers{}, [](double acc, double e) { return acc + e; }, 7.0), 7);

    EXPECT_EQ(qm::array_sum(Numbers{}), 0);
    // "2" and true are added as 2 and 1, so 1 + 2 + 1 = 4. Undefined cannot be summed.
    EXPECT_EQ(qm::array_sum(engine::Array{RValue(1), RValue("2"), RValue(true)}), 4);
    EXPECT_THROW(qm::array_sum(engine::Array{RValue()}), engine::PlatformError);
}

TEST(ArrayHelpers, ReverseAndPredicates) {
    Numbers odd{1, 2, 3};
    qm::array_reverse(odd);
    EXPECT_EQ(odd, (Numbers{3, 2, 1}));
    EXPECT_EQ(qm::array_reversed(Numbers{1, 2}), (Numbers{2, 1}));
    EXPECT_TRUE(qm::array_reversed(Numbers{}).empty());

    int calls = 0;
    const auto counting = [&](double) { ++calls; return true; };
    // On an empty array, any is false while all and none are true, and the predicate is never
    // called.
    EXPECT_FALSE(qm::array_any(Numbers{}, counting));
    EXPECT_TRUE(qm::array_all(Numbers{}, counting));
    EXPECT_TRUE(qm::array_none(Numbers{}, counting));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(qm::array_any(Numbers{1, 2, 3}, counting));
    // any stops at the first true result.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(qm::array_all_eq(Numbers{0, 0, 0}, 0));
    // Undefined is not equal to 0.
    EXPECT_FALSE(qm::array_all_eq(engine::Array{RValue(0), RValue()}, RValue(0)));
    EXPECT_TRUE(qm::array_none_eq(Numbers{1, 2}, 3));
    EXPECT_TRUE(qm::array_any_eq(Numbers{1, 2}, 2.000001));
}

TEST(ArrayHelpers, SearchAndExtremes) {
    EXPECT_EQ(qm::array_first_index_of(Numbers{1, 2, 1}, 1), 0);
    EXPECT_EQ(qm::array_last_index_of(Numbers{1, 2, 1}, 1), 2);
    // Both searches return -1 when nothing matches.
    EXPECT_EQ(qm::array_first_index_of(Numbers{}, 1), -1);
    EXPECT_EQ(qm::array_last_index_of(Numbers{2}, 1), -1);
    EXPECT_EQ(qm::array_first_index_of(Numbers{3, 1}, 1.000001), 1);

    // An empty array gives undefined, or the default when one is given.
    EXPECT_TRUE(qm::array_min(engine::Array{}).is_undefined());
    EXPECT_EQ(qm::array_min(engine::Array{}, RValue(5)).real_value(), 5);
    // 0.999995 is within the epsilon of 1, so it does not count as smaller and the earlier 1 is
    // returned. Likewise 3.000001 is not larger than 3.
    EXPECT_EQ(qm::array_min(Numbers{3, 1, 0.999995}), 1);
    EXPECT_EQ(qm::array_max(Numbers{1, 3, 3.000001}), 3);
    const std::vector<std::string> words{"ccc", "ab", "xy", "dddd"};
    // Compared by length; "ab" and "xy" tie, and the earlier one wins.
    EXPECT_EQ(qm::array_min(words, std::string(), [](const std::string& s) { return s.size(); }), "ab");
    // The undefined element is passed over and the default is returned.
    EXPECT_EQ(qm::array_max(engine::Array{RValue()}, RValue(7)).real_value(), 7);
}

TEST(ArrayHelpers, SlicesAppendsAndFlattening) {
    const std::vector<std::string> abcd{"a", "b", "c", "d"};
    // The arguments are start and count, so this takes two elements from index 1.
    EXPECT_EQ(qm::array_sliced(abcd, 1, 2), (std::vector<std::string>{"b", "c"}));
    // A count past the end is clipped.
    EXPECT_EQ(qm::array_sliced(abcd, 2, 5), (std::vector<std::string>{"c", "d"}));
    // A start past the end, or a count of zero, gives nothing.
    EXPECT_TRUE(qm::array_sliced(abcd, 5, 1).empty());
    EXPECT_TRUE(qm::array_sliced(abcd, 1, 0).empty());
    const engine::Array abc{RValue("a"), RValue("b"), RValue("c")};
    // Start -1 with count 3 covers indices -1 to 1; the slot before the array reads as 0.
    const engine::Array negative = qm::array_sliced(abc, -1, 3);
    ASSERT_EQ(negative.size(), 3u);
    EXPECT_EQ(negative[0].real_value(), 0);
    EXPECT_EQ(negative[1].string_value(), "a");
    EXPECT_EQ(negative[2].string_value(), "b");

    Numbers x{1, 2};
    // Appending an array to itself doubles it once.
    qm::array_append(x, x);
    EXPECT_EQ(x, (Numbers{1, 2, 1, 2}));
    // With no arguments the result is empty, and empty inputs add nothing.
    EXPECT_TRUE(qm::arrays_appended().empty());
    EXPECT_EQ(qm::arrays_appended(Numbers{1}, Numbers{}, Numbers{2, 3}), (Numbers{1, 2, 3}));

    const RValue nested = RValue::array({RValue(2)});
    const engine::Array flat = qm::arrays_flattened(
        engine::Array{RValue::array({RValue(1), nested}), RValue::array({RValue(3)})});
    ASSERT_EQ(flat.size(), 3u);
    // Only one level is flattened, so the inner array is kept as the same array.
    EXPECT_EQ(flat[1].identity(), nested.identity());
    // A top-level element that is not an array raises.
    EXPECT_THROW(qm::arrays_flattened(engine::Array{RValue(1)}), engine::PlatformError);
    EXPECT_EQ(qm::arrays_flattened(std::vector<Numbers>{{1}, {}, {2, 3}}), (Numbers{1, 2, 3}));

    Numbers pushed{1};
    EXPECT_EQ(qm::array_push_get(pushed, 5.0), 5);
    EXPECT_EQ(pushed.back(), 5);
}

TEST(ArrayHelpers, Removal) {
    Numbers x{1, 1, 2, 1};
    // Returns how many elements were removed: three 1s.
    EXPECT_EQ(qm::array_remove_all(x, 1), 3);
    EXPECT_EQ(x, (Numbers{2}));
    Numbers y{1, 1, 2, 1};
    qm::array_remove_first_of(y, 1);
    EXPECT_EQ(y, (Numbers{1, 2, 1}));
    Numbers d{3, 1, 3, 2, 1, 1.000001};
    qm::array_remove_duplicates(d);
    // Keeps the first of each value, in order; 1.000001 is a duplicate of 1.
    EXPECT_EQ(d, (Numbers{3, 1, 2}));
    // An empty side shares nothing.
    EXPECT_FALSE(qm::arrays_contain_common_element(Numbers{}, Numbers{1}));
    EXPECT_FALSE(qm::arrays_contain_common_element(Numbers{1}, Numbers{}));
    EXPECT_TRUE(qm::arrays_contain_common_element(Numbers{1, 2}, Numbers{3, 2}));
}

TEST(ArrayHelpers, RangesIncludeTheEnd) {
    EXPECT_EQ(qm::array_range(1, 5), (Numbers{1, 2, 3, 4, 5}));
    EXPECT_TRUE(qm::array_range(5, 1).empty());
    EXPECT_EQ(qm::array_range(2, 2), (Numbers{2}));
    EXPECT_EQ(qm::array_range(0, 1, 0.25), (Numbers{0, 0.25, 0.5, 0.75, 1}));
    // Step 0.3 gives 0, 0.3, 0.6 and 0.9, and 1.2 overshoots. The last value carries
    // floating-point error, hence the near check.
    const Numbers thirds = qm::array_range(0, 1, 0.3);
    ASSERT_EQ(thirds.size(), 4u);
    EXPECT_NEAR(thirds[3], 0.9, 1e-12);
    EXPECT_EQ(qm::array_range(0, 0.999995).size(), 2u);  // 1 passes 0.999995 by no more than the epsilon
    // 2 passes 1.99998 by more than the epsilon, so the range holds only 0 and 1.
    EXPECT_EQ(qm::array_range(0, 1.99998).size(), 2u);
}

// A step of 0 or less, or one too small to move, would loop forever; it raises instead.
TEST(ArrayHelpers, RangeStepsThatCannotEndRaise) {
    EXPECT_THROW(qm::array_range(0, 5, 0), std::invalid_argument);
    EXPECT_THROW(qm::array_range(0, 5, -1), std::invalid_argument);
    // At 1e20, adding 1 leaves the value unchanged, so the walk would not move.
    EXPECT_THROW(qm::array_range(1e20, 1e20 + 1e6, 1), std::invalid_argument);
    // Non-finite bounds also raise: an infinite end or a NaN start.
    EXPECT_THROW(qm::array_range(0, 1.0 / 0.0), std::invalid_argument);
    EXPECT_THROW(qm::array_range(0.0 / 0.0, 1), std::invalid_argument);
    EXPECT_TRUE(qm::array_range(5, 1, 0).empty());  // nothing to walk, nothing to refuse
}

TEST(ArrayHelpers, ChunksSortingAndShifting) {
    // Chunks of two, with the remainder in a last short chunk.
    const auto chunks = qm::array_to_chunks(Numbers{1, 2, 3, 4, 5}, 2);
    EXPECT_EQ(chunks, (std::vector<Numbers>{{1, 2}, {3, 4}, {5}}));
    // A chunk size of 0 gives no chunks.
    EXPECT_TRUE(qm::array_to_chunks(Numbers{1, 2}, 0).empty());
    EXPECT_TRUE(qm::array_to_chunks(Numbers{}, 3).empty());

    const Numbers x{3, 1, 2};
    EXPECT_EQ(qm::array_sorted(x, true), (Numbers{1, 2, 3}));
    EXPECT_EQ(qm::array_sorted(x, false), (Numbers{3, 2, 1}));
    // The sorted copies leave the source untouched.
    EXPECT_EQ(x, (Numbers{3, 1, 2}));
    // The comparator returns b - a, which is positive when b is larger, so the order is
    // descending.
    EXPECT_EQ(qm::array_sorted_by(x, [](double a, double b) { return b - a; }), (Numbers{3, 2, 1}));

    std::vector<std::string> letters{"a", "b", "c", "d"};
    // Removes index 1, moves the rest left and fills the freed last slot with z.
    qm::array_shift_left(letters, 1, std::string("z"));
    EXPECT_EQ(letters, (std::vector<std::string>{"a", "c", "d", "z"}));
    engine::Array one{RValue("a")};
    qm::array_shift_left(one, 0);
    // With no fill value, the freed last slot becomes undefined.
    EXPECT_TRUE(one[0].is_undefined());
    Numbers empty;
    qm::array_shift_left(empty, 0, 1.0);
    EXPECT_TRUE(empty.empty());
}

TEST(ArrayHelpers, ForEachDoesNotVisitAppendedElements) {
    engine::Array values{RValue(1), RValue(2)};
    int visits = 0;
    qm::array_for_each(values, [&](const RValue& e) {
        ++visits;
        values.push_back(e);
    });
    // Only the two elements present at the start are visited, although two more are appended.
    EXPECT_EQ(visits, 2);
    EXPECT_EQ(values.size(), 4u);
}

}  // namespace
