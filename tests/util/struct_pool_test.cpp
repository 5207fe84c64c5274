/*
 * Tests the record pool, which hands out expired records again before making new ones. create_new
 * reuses the most recently expired record through the replace callback and calls the create
 * callback only when none is left. expire_all moves every live record to the reusable list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "util/struct_pool.h"

namespace {

// Pooled record whose a and b fields are set by both callbacks.
struct Node {
    int a = 0;
    int b = 0;
    int made = 0;  // which creation made it
};
using NodeRef = std::shared_ptr<Node>;

TEST(StructPool, ReusesExpiredRecordsLastInFirstOut) {
    int creations = 0;
    int replacements = 0;
    auto pool = qm::make_struct_pool<NodeRef, int, int>(
        [&](const int& a, const int& b) { return std::make_shared<Node>(Node{a, b, ++creations}); },
        [&](NodeRef& node, const int& a, const int& b) {
            node->a = a;
            node->b = b;
            ++replacements;
        });
    EXPECT_EQ(pool.num_expired, 0u);
    const NodeRef first = pool.create_new(1, 2);
    const NodeRef second = pool.create_new(3, 4);
    const NodeRef third = pool.create_new(5, 6);
    EXPECT_EQ(creations, 3);
    pool.expire_all();
    EXPECT_EQ(pool.num_expired, 3u);
    EXPECT_TRUE(pool.live.empty());

    // Expired records are taken from the end of the list, so third, the last one created, comes
    // back first.
    EXPECT_EQ(pool.create_new(7, 8), third);
    EXPECT_EQ(pool.create_new(9, 10), second);
    EXPECT_EQ(third->a, 7);
    EXPECT_EQ(second->b, 10);
    pool.expire_all();  // second and third come back after first, which is still reusable
    EXPECT_EQ(pool.num_expired, 3u);
    EXPECT_EQ(pool.create_new(0, 0), second);
    EXPECT_EQ(pool.create_new(0, 0), third);
    EXPECT_EQ(pool.create_new(0, 0), first);
    // Two reuses before the second expire_all and three after it make five replacements; the next
    // request finds nothing expired and creates a fourth record.
    EXPECT_EQ(replacements, 5);
    EXPECT_EQ(pool.create_new(0, 0)->made, 4);
    EXPECT_EQ(pool.live.size(), 4u);
}

TEST(StructPool, ExpiringNothingChangesNothingAndDefaultsMakeEmptyRecords) {
    qm::StructPool<NodeRef> pool;
    pool.expire_all();
    EXPECT_EQ(pool.num_expired, 0u);
    // With no callbacks, a default-constructed pointer (here null) is handed out and still counted
    // as live.
    EXPECT_EQ(pool.create_new(), nullptr);
    EXPECT_EQ(pool.live.size(), 1u);
}

}  // namespace
