/*
 * Tests the data-structure helpers. Sets are built on engine maps, with the members as keys each
 * holding 0. The free helpers destroy a handle of one kind and return -1. The file also covers set
 * text forms, conversions between records and maps, grid copies and comparison, and joining a list
 * into text.
 */
#include <gtest/gtest.h>

#include "engine/buffers.h"
#include "engine/ds_map_text.h"
#include "engine/ds_registry.h"
#include "util/ds_grid_helpers.h"
#include "util/ds_set.h"
#include "util/freeing.h"
#include "util/struct_maps.h"
#include "util/text_helpers.h"

namespace {

using engine::RValue;

class DsHelpers : public ::testing::Test {
protected:
    // Destroys every data structure and buffer after each test, so handles from one test do not
    // reach the next.
    void TearDown() override {
        engine::ds_destroy_all();
        engine::buffer_delete_all();
    }
};

TEST_F(DsHelpers, SetCountsEachMemberOnce) {
    const int set = qm::ds_set_create();
    EXPECT_TRUE(qm::ds_set_empty(set));
    const RValue cell = RValue::record("LevelCell");
    // A fractional handle names the same set, so adding the record through set + 0.7 and through
    // set counts it once.
    qm::ds_set_add(set + 0.7, cell);
    qm::ds_set_add(set, cell);
    qm::ds_set_add(set, RValue(1));
    EXPECT_EQ(qm::ds_set_size(set), 2);
    EXPECT_TRUE(qm::ds_set_exists(set, cell));
    // Records match only by identity, so a new record of the same type is not a member.
    EXPECT_FALSE(qm::ds_set_exists(set, RValue::record("LevelCell")));
    qm::ds_set_delete(set, cell);
    EXPECT_FALSE(qm::ds_set_exists(set, cell));
    // Underneath, the set is a map in which each member is a key holding 0.
    EXPECT_EQ(engine::ds_map_find_value(set, RValue(1)).real_value(), 0);
    EXPECT_EQ(qm::ds_set_find_first(set).real_value(), 1);
    // The last member has no next one.
    EXPECT_TRUE(qm::ds_set_find_next(set, RValue(1)).is_undefined());
}

TEST_F(DsHelpers, SetArraysAndCopies) {
    const int a = qm::ds_set_create();
    const int b = qm::ds_set_create();
    // An empty set gives undefined, or returns a given array untouched.
    EXPECT_TRUE(qm::ds_set_values_to_array(a).is_undefined());
    const RValue existing = RValue::array({RValue("x")});
    EXPECT_EQ(qm::ds_set_values_to_array(a, existing).identity(), existing.identity());
    EXPECT_EQ(existing.array_value().size(), 1u);
    qm::ds_set_add(b, RValue("m"));
    // Copies b into a; adding to a afterwards leaves b with one member.
    qm::ds_set_copy(a, b);
    qm::ds_set_add(a, RValue("n"));
    EXPECT_EQ(qm::ds_set_size(a), 2);
    EXPECT_EQ(qm::ds_set_size(b), 1);
    // Members are appended after what the array already held: x, then m and n.
    const RValue appended = qm::ds_set_values_to_array(a, existing);
    EXPECT_EQ(existing.array_value().size(), 3u);
    EXPECT_EQ(existing.array_value()[1].string_value(), "m");
}

TEST_F(DsHelpers, FreeingReturnsTheEmptyHandleAndFreesOnlyItsKind) {
    // Every free helper returns -1, so the result can be stored back over the handle. Passing -1
    // or undefined also returns -1.
    EXPECT_EQ(qm::destroy_surface(RValue(-1)), -1);
    EXPECT_EQ(qm::destroy_surface(RValue()), -1);
    double map = engine::ds_map_create();
    map = qm::destroy_map(map);
    EXPECT_EQ(map, -1);
    EXPECT_EQ(qm::destroy_map(map), -1);
    EXPECT_EQ(qm::destroy_map(RValue()), -1);

    const int list = engine::ds_list_create();
    const int other_map = engine::ds_map_create();
    // Once destroyed, this map leaves its number without a live map.
    engine::ds_map_destroy(other_map);
    EXPECT_EQ(qm::destroy_map(list), -1);  // names a live list but no live map
    EXPECT_TRUE(engine::ds_exists(RValue(list), engine::ds_type_list));

    const int set = qm::ds_set_create();
    EXPECT_EQ(qm::destroy_set(set), -1);
    // A set is freed as a map.
    EXPECT_FALSE(engine::ds_exists(RValue(set), engine::ds_type_map));
    EXPECT_EQ(qm::destroy_list(list), -1);
    EXPECT_FALSE(engine::ds_exists(RValue(list), engine::ds_type_list));
    const int grid = engine::ds_grid_create(1, 1);
    const int queue = engine::ds_queue_create();
    const int priority = engine::ds_priority_create();
    qm::destroy_grid(grid);
    qm::destroy_queue(queue);
    qm::destroy_priority(priority);
    EXPECT_FALSE(engine::ds_exists(RValue(grid), engine::ds_type_grid));
    EXPECT_FALSE(engine::ds_exists(RValue(queue), engine::ds_type_queue));
    EXPECT_FALSE(engine::ds_exists(RValue(priority), engine::ds_type_priority));
}

TEST_F(DsHelpers, FreeingABufferFreesOnlyALiveBuffer) {
    double buffer = engine::buffer_create(1024, engine::buffer_grow, 1);
    const int map = engine::ds_map_create();  // the same number in the maps' own handle space
    buffer = qm::destroy_buffer(buffer);
    EXPECT_EQ(buffer, -1);
    EXPECT_FALSE(engine::buffer_exists(RValue(0)));
    EXPECT_EQ(qm::destroy_buffer(buffer), -1);
    EXPECT_EQ(qm::destroy_buffer(RValue()), -1);
    EXPECT_EQ(qm::destroy_buffer(RValue(map)), -1);  // names a live map but no buffer
    EXPECT_TRUE(engine::ds_exists(RValue(map), engine::ds_type_map));
    const int kept = engine::buffer_create(16, engine::buffer_fixed, 1);
    EXPECT_EQ(qm::destroy_buffer(RValue(kept + 1)), -1);  // no buffer there: the live one stays
    EXPECT_TRUE(engine::buffer_exists(RValue(kept)));
}

// Members of every kind that the text form holds, written and read into another set, come back in order, each a
// key holding 0; reading replaces what the set held.
TEST_F(DsHelpers, SetTextFormRoundTrip) {
    const int set = qm::ds_set_create();
    // One member of each kind: a real, a string with quotes, a semicolon and a newline, an int64,
    // an empty string and a very small real.
    const RValue members[] = {RValue(0.1), RValue("é; \"x\"\n"), RValue::int64(-5), RValue(""), RValue(2.5e-300)};
    for (const RValue& m : members) qm::ds_set_add(set, m);
    const std::string text = qm::ds_set_write(set);

    // Reading with the legacy argument undefined or true gives the same result.
    for (const RValue& legacy : {RValue(), RValue(true)}) {
        const int other = qm::ds_set_create();
        qm::ds_set_add(other, RValue("left over"));
        // Reading replaces the left-over member rather than adding to it.
        qm::ds_set_read(other, text, legacy);
        EXPECT_EQ(qm::ds_set_size(other), 5);
        EXPECT_FALSE(qm::ds_set_exists(other, RValue("left over")));
        const RValue keys = qm::ds_set_values_to_array(other);
        ASSERT_TRUE(keys.is_array());
        ASSERT_EQ(keys.array_value().size(), std::size(members));
        for (std::size_t i = 0; i < std::size(members); ++i) {
            // Kinds survive the round trip; the int64 stays an int64 rather than becoming a real.
            EXPECT_EQ(keys.array_value()[i].kind(), members[i].kind()) << i;
            EXPECT_TRUE(engine::values_equal(keys.array_value()[i], members[i])) << i;
            EXPECT_EQ(engine::ds_map_find_value(other, members[i]).real_value(), 0) << i;
        }
        // Writing again gives exactly the same text.
        EXPECT_EQ(qm::ds_set_write(other), text);
    }
}

TEST_F(DsHelpers, AnyMapTextReadIntoASetMakesItsKeysTheMembers) {
    const int map = engine::ds_map_create();
    engine::ds_map_set(map, RValue("a"), RValue("value"));
    engine::ds_map_set(map, RValue(3), RValue::int64(7));
    const int set = qm::ds_set_create();
    // A map's text works too: its keys become members and its values are dropped.
    qm::ds_set_read(set, engine::ds_map_write(map));
    EXPECT_TRUE(qm::ds_set_exists(set, RValue("a")));
    EXPECT_TRUE(qm::ds_set_exists(set, RValue(3)));
    EXPECT_FALSE(qm::ds_set_exists(set, RValue("value")));
}

// A text that is not a set's, and a set whose members cannot be written (the level generator's cell records),
// raise an error; the set keeps its members.
TEST_F(DsHelpers, SetTextFormErrorsLeaveTheSetAsItWas) {
    const int set = qm::ds_set_create();
    qm::ds_set_add(set, RValue(1));
    const std::string good = qm::ds_set_write(set);
    // Empty text, a bare header, text cut short, extra trailing text and a corrupted start all
    // fail.
    for (const std::string& bad : {std::string(""), std::string("QMDS"), good.substr(0, good.size() - 2),
                                  good + "00", "x" + good.substr(1), std::string("00") + good.substr(2)}) {
        EXPECT_THROW(qm::ds_set_read(set, bad), engine::PlatformError) << bad;
        EXPECT_EQ(qm::ds_set_size(set), 1) << bad;
        EXPECT_TRUE(qm::ds_set_exists(set, RValue(1))) << bad;
    }
    // A record member makes writing raise.
    qm::ds_set_add(set, RValue::record("LevelCell"));
    EXPECT_THROW(qm::ds_set_write(set), engine::PlatformError);
}

TEST_F(DsHelpers, StructsAndMaps) {
    const int map = engine::ds_map_create();
    engine::ds_map_set(map, RValue("Content-Type"), RValue("text/plain"));
    engine::ds_map_set(map, RValue(7), RValue("skipped"));
    // Only string keys become record fields, so the numeric key 7 is skipped.
    const RValue headers = qm::struct_from_ds_map(map);
    EXPECT_EQ(headers.struct_value().size(), 1u);
    EXPECT_EQ(headers.struct_value().get("Content-Type").string_value(), "text/plain");

    const RValue given = RValue::record();
    given.struct_value().set("keep", RValue(1));
    // An empty map leaves a given record as it is and returns that record.
    EXPECT_EQ(qm::struct_from_ds_map(engine::ds_map_create(), given).identity(), given.identity());
    EXPECT_EQ(given.struct_value().size(), 1u);

    const RValue nested = RValue::record();
    const RValue record = RValue::record();
    record.struct_value().set("Content-Type", RValue("application/json"));
    record.struct_value().set("inner", nested);
    // Writing into an existing map returns its handle, overwrites the matching string key and
    // keeps the other keys.
    EXPECT_EQ(qm::struct_to_ds_map(record, RValue(map)), map);
    EXPECT_EQ(engine::ds_map_find_value(map, RValue("Content-Type")).string_value(), "application/json");
    EXPECT_EQ(engine::ds_map_find_value(map, RValue(7)).string_value(), "skipped");
    // A nested record is stored as the same record, not a copy.
    EXPECT_EQ(engine::ds_map_find_value(map, RValue("inner")).identity(), nested.identity());
    // Without a map, a new one is created.
    const int fresh = qm::struct_to_ds_map(RValue::record());
    EXPECT_NE(fresh, map);
    EXPECT_TRUE(engine::ds_map(fresh).empty());
}

TEST_F(DsHelpers, GridCopiesAndComparison) {
    const int a = engine::ds_grid_create(2, 3);
    engine::ds_grid(a).set(1, 2, RValue(5));
    // The copy gets its own handle.
    const int copy = qm::ds_grid_copied(a);
    EXPECT_NE(copy, a);
    EXPECT_TRUE(qm::ds_grid_equals(a, copy));
    engine::ds_grid(copy).set(1, 2, RValue(5.000001));
    // 5.000001 is within the epsilon of 5.
    EXPECT_TRUE(qm::ds_grid_equals(a, copy));
    engine::ds_grid(copy).set(0, 0, RValue(1));
    EXPECT_FALSE(qm::ds_grid_equals(a, copy));
    // Changing the copy does not touch the source.
    EXPECT_EQ(engine::ds_grid(a).get(0, 0).real_value(), 0);
    // Grids of different shapes are unequal.
    EXPECT_FALSE(qm::ds_grid_equals(a, engine::ds_grid_create(3, 2)));
    EXPECT_TRUE(qm::ds_grid_equals(a, a));
    // Empty grids of the same shape are equal.
    EXPECT_TRUE(qm::ds_grid_equals(engine::ds_grid_create(0, 4), engine::ds_grid_create(0, 4)));
}

TEST_F(DsHelpers, JoinList) {
    const int list = engine::ds_list_create();
    // An empty list gives empty text.
    EXPECT_EQ(qm::string_join_list(list, ","), "");
    engine::ds_list_add(list, RValue(1));
    engine::ds_list_add(list, RValue(0.5));
    engine::ds_list_add(list, RValue("x"));
    // Whole numbers are written without decimals and others with two, so 0.5 becomes 0.50.
    EXPECT_EQ(qm::string_join_list(list, ","), "1,0.50,x");
    EXPECT_EQ(qm::string_join_list(list, ""), "10.50x");
}

}  // namespace
