// Sequences over the platform's lists and maps, and collecting into lists, queues and stacks.
#include <gtest/gtest.h>

#include "engine/ds_registry.h"
#include "iter/sequence_sources.h"
#include "iter_test_support.h"

namespace qm::test {
namespace {

class StructureSources : public ::testing::Test {
protected:
    void TearDown() override { engine::ds_destroy_all(); }
};

TEST_F(StructureSources, ListsAreWalkedLiveByPosition) {
    const int list = engine::ds_list_create();
    for (int v : {10, 20, 30}) engine::ds_list_add(list, v);
    EXPECT_EQ(collect(list_iterable(list)), (Texts{"10", "20", "30"}));
    EXPECT_EQ(collect(list_reverse_iterable(list)), (Texts{"30", "20", "10"}));

    Iterable forward = list_iterable(list);
    Iterable reverse = list_reverse_iterable(list);
    EXPECT_TRUE(forward.iterator->Get().is_undefined());  // position -1 reads as undefined
    collect(forward);
    engine::ds_list_add(list, 40);
    EXPECT_EQ(collect(forward), (Texts{"40"}));
    EXPECT_EQ(collect(reverse), (Texts{"30", "20", "10"}));
    EXPECT_EQ(reverse.iterator->Get().to_string(), "10");

    const int empty = engine::ds_list_create();
    EXPECT_EQ(collect(list_iterable(empty)), Texts{});
    EXPECT_TRUE(list_reverse_iterable(empty).iterator->Get().is_undefined());

    // A handle that names no list: the reverse factory fails at once, the forward walk at its first step.
    EXPECT_THROW(list_reverse_iterable(77), engine::PlatformError);
    Iterable missing = list_iterable(77);
    EXPECT_THROW(missing.first(), engine::PlatformError);
}

TEST_F(StructureSources, MapsAnswerOneOrZeroInTheirOwnOrder) {
    const int map = engine::ds_map_create();
    engine::ds_map_set(map, "a", 1);
    engine::ds_map_set(map, "b", 2);
    engine::ds_map_set(map, "c", 3);
    EXPECT_EQ(collect(map_keys_iterable(map)), (Texts{"a", "b", "c"}));
    EXPECT_EQ(collect(map_values_iterable(map)), (Texts{"1", "2", "3"}));

    Iterable pairs = map_key_value_pairs_iterable(map);
    EXPECT_EQ(pairs.iterator->MoveNext().to_string(), "1");
    RValue pair = pairs.iterator->Get();
    EXPECT_EQ(pair.struct_value().get("key").to_string(), "a");
    EXPECT_EQ(pair.struct_value().get("value").to_string(), "1");
    pair.struct_value().set("value", 5);
    EXPECT_EQ(engine::ds_map_find_value(map, "a").to_string(), "1");
    EXPECT_NE(pairs.iterator->Get().identity(), pair.identity());

    // Deleting the key the walk stands on ends the walk at the next step.
    Iterable keys = map_keys_iterable(map);
    EXPECT_EQ(keys.first().to_string(), "a");
    engine::ds_map(map).remove("a");
    EXPECT_EQ(keys.iterator->MoveNext().to_string(), "0");
    EXPECT_TRUE(keys.iterator->Get().is_undefined());

    const int empty = engine::ds_map_create();
    EXPECT_EQ(map_values_iterable(empty).iterator->MoveNext().to_string(), "0");
}

TEST_F(StructureSources, CollectingAppendsInSequenceOrder) {
    const int list = engine::ds_list_create();
    engine::ds_list_add(list, "old");
    array_iterable(numbers({1, 2, 3})).add_to_list(list);
    EXPECT_EQ(texts(RValue::array(engine::ds_list(list).items())), (Texts{"old", "1", "2", "3"}));

    const int queue = engine::ds_queue_create();
    array_iterable(numbers({1, 2, 3})).enqueue_to_queue(queue);
    EXPECT_EQ(engine::ds_queue(queue).dequeue().to_string(), "1");

    const int stack = engine::ds_stack_create();
    array_iterable(numbers({1, 2, 3})).push_to_stack(stack);
    EXPECT_EQ(engine::ds_stack(stack).top().to_string(), "3");

    // A handle that names no structure fails at the first element and never on an empty sequence; what was
    // added before a failure stays.
    empty_iterable().push_to_stack(99);
    EXPECT_THROW(array_iterable(numbers({1})).enqueue_to_queue(99), engine::PlatformError);
    Iterable seq = array_iterable(numbers({1, 2, 3}));
    RValue fail_on_two = fn([&](std::span<const RValue> a) -> RValue {
        if (engine::values_equal(a[0], 2)) throw engine::ThrownValue("stop");
        return a[0];
    });
    EXPECT_THROW(seq.map(fail_on_two).add_to_list(list), engine::ThrownValue);
    EXPECT_EQ(engine::ds_list_size(list), 5);
    EXPECT_EQ(collect(seq), (Texts{"3"}));
}

}  // namespace
}  // namespace qm::test
