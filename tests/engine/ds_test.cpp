/*
 * Tests the engine's data structures, first directly and then through the registry's handle
 * functions. Map keys match exactly: by number (int and real alike, with both zeros as one key),
 * by text, and by struct identity. List lookups use the platform's tolerant equality instead.
 * Positions and coordinates are truncated toward zero, and reads out of range give undefined. The
 * registry fixture destroys every structure after each test, so no test sees another's handles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ds_registry.h"

namespace {

using namespace engine;

// Walks the keys with find_first and find_next until undefined, so the result shows iteration
// order.
std::vector<std::string> key_texts(const DsMap& map) {
    std::vector<std::string> out;
    for (RValue k = map.find_first(); !k.is_undefined(); k = map.find_next(k)) out.push_back(k.to_string());
    return out;
}

TEST(DsMap, KeysByNumberTextAndIdentity) {
    DsMap map;
    RValue cell_a = RValue::record();
    RValue cell_b = RValue::record();  // an equal-looking but distinct struct is another key
    // Seven sets leave five entries: int64 1 replaces 1.0, 0.0 replaces -0.0, and the text "1"
    // stays apart from the number 1.
    map.set(1.0, "one");
    map.set("1", "text one");
    map.set(cell_a, "a");
    map.set(cell_b, "b");
    map.set(RValue::int64(1), "int one");  // the same number as 1.0
    map.set(-0.0, "zero");
    map.set(0.0, "zero again");

    EXPECT_EQ(map.size(), 5u);
    EXPECT_EQ(map.find_value(1.0).string_value(), "int one");
    // true looks up the same entry as the number 1.
    EXPECT_EQ(map.find_value(true).string_value(), "int one");
    EXPECT_EQ(map.find_value("1").string_value(), "text one");
    EXPECT_EQ(map.find_value(cell_a).string_value(), "a");
    EXPECT_EQ(map.find_value(cell_b).string_value(), "b");
    // A new record looks equal but is not the same struct, so it matches nothing.
    EXPECT_TRUE(map.find_value(RValue::record()).is_undefined());
    EXPECT_TRUE(map.find_value(1.000001).is_undefined());  // keys match exactly, not within the tolerance
    EXPECT_EQ(map.find_value(0.0).string_value(), "zero again");

    // add refuses a key that is already present and leaves its value unchanged.
    EXPECT_FALSE(map.add("1", "ignored"));
    EXPECT_TRUE(map.add("2", "two"));
    EXPECT_EQ(map.find_value("1").string_value(), "text one");
}

TEST(DsMap, IterationIsInsertionOrderAndStable) {
    DsMap map;
    for (const char* k : {"c", "a", "b", "d"}) map.set(k, 0.0);
    map.set("a", 5.0);  // replacing keeps the place
    EXPECT_EQ(key_texts(map), (std::vector<std::string>{"c", "a", "b", "d"}));
    EXPECT_TRUE(map.remove("b"));
    EXPECT_FALSE(map.remove("b"));
    EXPECT_EQ(key_texts(map), (std::vector<std::string>{"c", "a", "d"}));
    // find_next gives undefined both after the last key and for a key that is absent.
    EXPECT_TRUE(map.find_next("d").is_undefined());
    EXPECT_TRUE(map.find_next("missing").is_undefined());
    EXPECT_EQ(map.find_last().string_value(), "d");
    EXPECT_EQ(map.find_previous("a").string_value(), "c");
    EXPECT_TRUE(map.find_previous("c").is_undefined());

    // The copy keeps its entries after the original is cleared.
    DsMap copy = map;
    map.clear();
    EXPECT_TRUE(map.find_first().is_undefined());
    EXPECT_EQ(key_texts(copy), (std::vector<std::string>{"c", "a", "d"}));
    EXPECT_EQ(copy.find_value("a").real_value(), 5.0);
}

TEST(DsList, PositionsQueriesAndSort) {
    DsList list;
    for (double v : {3.0, 1.0, 2.0}) list.add(v);
    list.add("b");
    list.add("a");
    EXPECT_EQ(list.find_value(1.9).real_value(), 1.0);  // truncated
    EXPECT_EQ(list.find_value(-0.5).real_value(), 3.0);  // truncated toward zero: position 0
    EXPECT_TRUE(list.find_value(5).is_undefined());
    EXPECT_TRUE(list.find_value(-1).is_undefined());
    EXPECT_EQ(list.find_index(2.000001), 2);  // the platform's tolerant equality
    EXPECT_EQ(list.find_index("a"), 4);
    EXPECT_EQ(list.find_index(9.0), -1);

    // An ascending sort puts the numbers before the strings.
    list.sort(true);
    std::vector<std::string> texts;
    for (const RValue& v : list.items()) texts.push_back(v.to_string());
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "3", "a", "b"}));

    list.insert(0, "first");
    // An insert past the end is ignored. Worked: first,1,2,3,a,b has position 1 removed, leaving
    // five items with 2 at position 1.
    list.insert(99, "ignored");
    list.remove(1);
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(list.find_value(0).string_value(), "first");
    EXPECT_EQ(list.find_value(1).real_value(), 2.0);
}

TEST(DsGrid, TruncatedCoordinatesAndUndefinedOutside) {
    DsGrid grid(3, 2);
    EXPECT_EQ(grid.get(2, 1).real_value(), 0.0);  // new cells hold 0
    EXPECT_TRUE(grid.set(2.7, 1.2, "corner"));
    EXPECT_EQ(grid.get(2.99, 1.5).string_value(), "corner");
    EXPECT_EQ(grid.get(-0.9, 0).real_value(), 0.0);  // -0.9 truncates to 0: inside
    struct Outside {
        double x, y;
    };
    // Coordinates past the edge, or negative after truncation, read undefined and refuse writes.
    for (Outside o : {Outside{3, 0}, Outside{0, 2}, Outside{-1, 0}, Outside{0, -1.5}}) {
        EXPECT_TRUE(grid.get(o.x, o.y).is_undefined()) << o.x << "," << o.y;
        EXPECT_FALSE(grid.set(o.x, o.y, 1.0));
    }
    // After shrinking to height 1, row 1 is outside; the new fourth column holds 0.
    grid.resize(4, 1);
    EXPECT_EQ(grid.width(), 4);
    EXPECT_EQ(grid.height(), 1);
    EXPECT_TRUE(grid.get(2, 1).is_undefined());
    EXPECT_EQ(grid.get(3, 0).real_value(), 0.0);
    // A negative width becomes 0, so no cell exists.
    DsGrid empty(-2, 5);
    EXPECT_EQ(empty.width(), 0);
    EXPECT_TRUE(empty.get(0, 0).is_undefined());
}

TEST(DsQueueStack, OrderAndEmptyReads) {
    DsQueue q;
    DsStack s;
    for (double v : {1.0, 2.0, 3.0}) {
        q.enqueue(v);
        s.push(v);
    }
    EXPECT_EQ(q.head().real_value(), 1.0);
    EXPECT_EQ(q.tail().real_value(), 3.0);
    EXPECT_EQ(q.dequeue().real_value(), 1.0);
    EXPECT_EQ(s.top().real_value(), 3.0);
    EXPECT_EQ(s.pop().real_value(), 3.0);
    q.clear();
    s.clear();
    // Reading an empty queue or stack gives undefined rather than throwing.
    EXPECT_TRUE(q.dequeue().is_undefined());
    EXPECT_TRUE(s.pop().is_undefined());
}

TEST(DsPriority, StructValuesByIdentityAndTies) {
    DsPriority q;
    RValue n1 = RValue::record(), n2 = RValue::record(), n3 = RValue::record();
    q.add(n1, 2.0);
    q.add(n2, 2.0);
    q.add(n3, 1.0);
    EXPECT_TRUE(q.find_priority(RValue::record()).is_undefined());
    EXPECT_EQ(q.find_priority(n2).real_value(), 2.0);
    // n1 and n2 share priority 2; delete_max returns n1, the one added first, before n2.
    EXPECT_EQ(q.delete_min().identity(), n3.identity());
    EXPECT_EQ(q.delete_max().identity(), n1.identity());
    EXPECT_EQ(q.delete_max().identity(), n2.identity());
    EXPECT_TRUE(q.delete_min().is_undefined());
    EXPECT_TRUE(q.find_max().is_undefined());
}

class DsRegistry : public ::testing::Test {
protected:
    // Destroying everything after each test means every test starts with empty handle spaces.
    void TearDown() override { ds_destroy_all(); }
};

TEST_F(DsRegistry, HandleSpacesPerKindAndExistence) {
    const int map = ds_map_create();
    const int list = ds_list_create();
    EXPECT_EQ(map, list);  // separate handle spaces
    EXPECT_TRUE(ds_exists(map, ds_type_map));
    EXPECT_TRUE(ds_exists(list, ds_type_list));
    EXPECT_FALSE(ds_exists(map, ds_type_queue));
    // A string is not accepted as a handle, and neither is undefined.
    EXPECT_FALSE(ds_exists("0", ds_type_map));
    EXPECT_FALSE(ds_exists(RValue(), ds_type_map));
    EXPECT_TRUE(ds_exists(0.7, ds_type_map));  // truncated

    const int grid = ds_grid_create(2, 2);
    const int queue = ds_queue_create();
    const int priority = ds_priority_create();
    const int stack = ds_stack_create();
    EXPECT_TRUE(ds_exists(grid, ds_type_grid));
    EXPECT_TRUE(ds_exists(queue, ds_type_queue));
    EXPECT_TRUE(ds_exists(priority, ds_type_priority));
    EXPECT_TRUE(ds_exists(stack, ds_type_stack));

    ds_map_destroy(map);
    EXPECT_FALSE(ds_exists(map, ds_type_map));
    EXPECT_TRUE(ds_exists(list, ds_type_list));
    try {
        ds_map_find_value(map, "k");
        FAIL() << "expected an error";
    } catch (const PlatformError& e) {
        // A destroyed handle raises this exact message.
        EXPECT_STREQ(e.what(), "Data structure with index does not exist.");
    }
    EXPECT_THROW(ds_map_destroy(map), PlatformError);
    // A negative handle throws too.
    EXPECT_THROW(ds_list_find_value(-1, 0), PlatformError);
    EXPECT_EQ(ds_map_create(), map);  // the number is given out again
}

TEST_F(DsRegistry, KeysToArrayContract) {
    const int map = ds_map_create();
    EXPECT_TRUE(ds_map_keys_to_array(map).is_undefined());  // empty map, no array

    RValue given = RValue::array({RValue("x")});
    // With an empty map, the given array comes back as the same array and is unchanged.
    EXPECT_EQ(ds_map_keys_to_array(map, given).identity(), given.identity());
    EXPECT_EQ(given.array_value().size(), 1u);

    ds_map_set(map, "k1", 1.0);
    ds_map_set(map, 7.0, 2.0);
    RValue keys = ds_map_keys_to_array(map);
    ASSERT_TRUE(keys.is_array());
    ASSERT_EQ(keys.array_value().size(), 2u);
    EXPECT_EQ(keys.array_value()[0].string_value(), "k1");
    EXPECT_EQ(keys.array_value()[1].real_value(), 7.0);

    ds_map_keys_to_array(map, given);  // appends
    EXPECT_EQ(given.array_value().size(), 3u);
    // A target that is not an array throws.
    EXPECT_THROW(ds_map_keys_to_array(map, 5.0), PlatformError);

    const int list = ds_list_create();
    ds_list_add(list, "v");
    EXPECT_EQ(ds_list_find_value(list, 0.5).string_value(), "v");
    EXPECT_TRUE(ds_list_find_value(list, 1).is_undefined());
    // ds_index truncates a real handle.
    EXPECT_EQ(ds_index(RValue(3.9)), 3);
}

TEST_F(DsRegistry, CopiesThroughHandles) {
    const int a = ds_map_create(), b = ds_map_create();
    ds_map_set(a, "x", 1.0);
    ds_map_set(b, "old", 2.0);
    // The destination comes first: b's old contents are replaced by a copy of a.
    ds_map_copy(b, a);
    ds_map_set(a, "y", 3.0);  // the copy is independent
    EXPECT_EQ(ds_map_size(b), 1.0);
    EXPECT_FALSE(ds_map_exists(b, "old"));
    // Copying a map onto itself leaves it unchanged.
    ds_map_copy(a, a);
    EXPECT_EQ(ds_map_size(a), 2.0);
    RValue values = ds_map_values_to_array(a);
    // Values come back in insertion order, x then y.
    EXPECT_EQ(values.array_value()[1].real_value(), 3.0);

    const int g1 = ds_grid_create(1, 1), g2 = ds_grid_create(3, 2);
    ds_grid_set(g2, 2, 1, "c");
    // The destination grid takes the source's size as well as its cells.
    ds_grid_copy(g1, g2);
    EXPECT_EQ(ds_grid_width(g1), 3.0);
    EXPECT_EQ(ds_grid_height(g1), 2.0);
    EXPECT_EQ(ds_grid_get(g1, 2, 1).string_value(), "c");

    const int l1 = ds_list_create(), l2 = ds_list_create();
    for (double v : {100002.0, 100000.0, 100001.0}) ds_list_add(l1, v);
    ds_list_copy(l2, l1);
    // Sorting the copy leaves l1 in its added order.
    ds_list_sort(l2, true);
    EXPECT_EQ(ds_list_find_value(l2, 0).real_value(), 100000.0);
    EXPECT_EQ(ds_list_find_value(l1, 0).real_value(), 100002.0);
    EXPECT_EQ(ds_list_find_index(l2, 100002.0), 2.0);

    const int p = ds_priority_create();
    ds_priority_add(p, "late", 1.0);
    ds_priority_add(p, "early", 0.0);
    EXPECT_EQ(ds_priority_find_min(p).string_value(), "early");
    EXPECT_EQ(ds_priority_find_priority(p, "late").real_value(), 1.0);
    EXPECT_EQ(ds_priority_delete_max(p).string_value(), "late");
    EXPECT_EQ(ds_priority_size(p), 1.0);
}

}  // namespace
