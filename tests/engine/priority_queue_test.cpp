#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/priority_queue.h"

namespace {

using engine::PriorityQueue;

std::vector<std::string> drain_min(PriorityQueue<std::string>& q) {
    std::vector<std::string> out;
    while (auto v = q.delete_min()) out.push_back(*v);
    return out;
}

std::vector<std::string> drain_max(PriorityQueue<std::string>& q) {
    std::vector<std::string> out;
    while (auto v = q.delete_max()) out.push_back(*v);
    return out;
}

TEST(PriorityQueue, EqualPrioritiesLeaveInArrayOrderWithLastMovedIntoTheGap) {
    // All equal: the first array entry wins each time, and the last entry moves to the front after each removal,
    // so the order is a, e, d, c, b rather than insertion order.
    PriorityQueue<std::string> q;
    for (const char* v : {"a", "b", "c", "d", "e"}) q.add(v, 1.0);
    EXPECT_EQ(drain_min(q), (std::vector<std::string>{"a", "e", "d", "c", "b"}));

    for (const char* v : {"a", "b", "c", "d", "e"}) q.add(v, 1.0);
    EXPECT_EQ(drain_max(q), (std::vector<std::string>{"a", "e", "d", "c", "b"}));
}

TEST(PriorityQueue, LaterEntryWinsOnlyWhenBetterByMoreThanTieEpsilon) {
    PriorityQueue<std::string> q;
    q.add("first", 1.0);
    q.add("within", 1.0 - 0.5e-08);  // not better by more than 1e-08: the earlier entry keeps the place
    q.add("far", 2.0);
    EXPECT_EQ(*q.find_min(), "first");
    q.add("better", 1.0 - 2e-08);
    EXPECT_EQ(*q.find_min(), "better");

    // The scan compares with the running candidate, not with the smallest value seen: p1 takes over from p0,
    // and p2, though smallest, is not better than p1 by more than the epsilon.
    PriorityQueue<std::string> chain;
    chain.add("p0", 1.0);
    chain.add("p1", 1.0 - 1.5e-08);
    chain.add("p2", 1.0 - 2.4e-08);
    EXPECT_EQ(*chain.find_min(), "p1");
    EXPECT_EQ(*chain.find_max(), "p0");
}

TEST(PriorityQueue, TiesAfterMixedRemovals) {
    // Priorities: a 2, b 1, c 2, d 1, e 3.
    PriorityQueue<std::string> q;
    q.add("a", 2);
    q.add("b", 1);
    q.add("c", 2);
    q.add("d", 1);
    q.add("e", 3);
    EXPECT_EQ(*q.delete_min(), "b");  // array: a e c d
    EXPECT_EQ(q.values(), (std::vector<std::string>{"a", "e", "c", "d"}));
    EXPECT_EQ(*q.delete_max(), "e");  // array: a d c
    EXPECT_EQ(*q.delete_max(), "a");  // a and c tie at 2; a is first. Array: c d
    q.add("f", 1);                    // array: c d f
    EXPECT_EQ(*q.delete_min(), "d");  // d and f tie; d is earlier
    EXPECT_EQ(drain_min(q), (std::vector<std::string>{"f", "c"}));
}

TEST(PriorityQueue, FindPriorityChangeAndDeleteValue) {
    PriorityQueue<int> q;
    EXPECT_FALSE(q.find_priority(7).has_value());
    EXPECT_EQ(q.find_min(), nullptr);
    EXPECT_FALSE(q.delete_max().has_value());
    q.add(7, 5.0);
    q.add(8, 3.0);
    q.add(7, 1.0);  // a second entry with the same value: the first one answers
    EXPECT_EQ(q.find_priority(7), 5.0);
    EXPECT_TRUE(q.contains(8));
    EXPECT_TRUE(q.change_priority(8, 0.5));
    EXPECT_EQ(*q.min_priority(), 0.5);
    EXPECT_TRUE(q.delete_value(7));  // removes the first 7; the last entry (7, 1.0) takes index 0
    EXPECT_EQ(q.values(), (std::vector<int>{7, 8}));
    EXPECT_EQ(q.find_priority(7), 1.0);
    EXPECT_FALSE(q.delete_value(42));

    int value = 0;
    double priority = 0;
    ASSERT_TRUE(q.pop_max(value, priority));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(priority, 1.0);
    q.clear();
    EXPECT_TRUE(q.empty());
    EXPECT_FALSE(q.pop_min(value, priority));
}

TEST(PriorityQueue, CustomEqualityForFindPriority) {
    struct Node {
        int x, y;
    };
    auto same_cell = [](const Node& a, const Node& b) { return a.x == b.x && a.y == b.y; };
    PriorityQueue<Node, decltype(same_cell)> q(same_cell);
    q.add({1, 2}, 4.0);
    q.add({3, 4}, 2.0);
    EXPECT_EQ(q.find_priority({3, 4}), 2.0);
    EXPECT_FALSE(q.find_priority({4, 3}).has_value());
}

}  // namespace
