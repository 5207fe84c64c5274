/*
 * Checks the object table and the instance registry. The object table part covers fixed indices,
 * names, parents, flags and strict ancestry. The registry part covers how instances are created,
 * numbered, destroyed, queried, iterated and collected. Each instance test opens a probe::Scope
 * that registers Probe for the objects it creates, so events land in the shared log in the order
 * the engine raises them. The Scope's destructor ends the game and restores the factories before
 * the next test. A query by object counts that object's descendants too, while a query by id names
 * one instance.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/rvalue.h"
#include "instance_probe.h"

using namespace engine;
using probe::log;
using testing::ElementsAre;

namespace {

TEST(ObjectTable, FixedIndicesParentsAndFlags) {
    struct Case {
        ObjectIndex index;
        const char* name;
        ObjectIndex parent;
        bool persistent;
    };
    // Each row pins an index to a name, so the table's order is itself under test; no_object marks
    // an object without a parent.
    const Case cases[] = {
        {0, "obj_human", obj::obj_creature, false},
        {1, "obj_entity", no_object, false},
        {2, "obj_human_player", obj::obj_human, false},
        {7, "__obj_ko_promise_event_loop", no_object, true},
        {15, "obj_creature", obj::obj_entity, false},
        {18, "obj_room_goer", no_object, true},
        {20, "obj_food", obj::obj_entity, false},
        {22, "obj_trial", no_object, false},
        {23, "obj_human_ai", obj::obj_human, false},
        {41, "obj_auto_runner", no_object, true},
        {50, "obj_monster", obj::obj_creature, false},
        {51, "obj_entity_manager", no_object, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(object_get_name(c.index), c.name);
        EXPECT_EQ(object_find(c.name), c.index);
        EXPECT_EQ(object_get_parent(c.index), c.parent);
        EXPECT_EQ(object_get_persistent(c.index), c.persistent);
    }
    // The entity manager runs last in every phase.
    EXPECT_EQ(object_count() - 1, obj::obj_entity_manager);
    // Names are unique.
    for (ObjectIndex i = 0; i < object_count(); ++i) EXPECT_EQ(object_find(object_get_name(i)), i);
    // Both objects carry a false visible flag in the table.
    EXPECT_FALSE(object_get_visible(obj::obj_rock));
    EXPECT_FALSE(object_get_visible(obj::obj_foliage));
    // object_count() is one past the last index, so neither it nor a negative index names an
    // object.
    EXPECT_FALSE(object_exists(object_count()));
    EXPECT_FALSE(object_exists(-4));
}

TEST(ObjectTable, AncestorIsStrict) {
    EXPECT_TRUE(object_is_ancestor(obj::obj_human_player, obj::obj_human));
    EXPECT_TRUE(object_is_ancestor(obj::obj_human_ai, obj::obj_entity));
    EXPECT_TRUE(object_is_ancestor(obj::obj_monster, obj::obj_creature));
    // Ancestry is strict and runs only upward: an object is not its own ancestor, and obj_creature
    // is the parent of obj_human, not its child.
    EXPECT_FALSE(object_is_ancestor(obj::obj_human, obj::obj_human));
    EXPECT_FALSE(object_is_ancestor(obj::obj_creature, obj::obj_human));
    EXPECT_FALSE(object_is_ancestor(obj::obj_food, obj::obj_creature));
    // noone as the child descends from nothing.
    EXPECT_FALSE(object_is_ancestor(noone, obj::obj_entity));
}

TEST(Instances, CreateRunsCreateInsideTheCallWithGrowingIds) {
    probe::Scope scope({obj::obj_trial});
    InstanceId seen_in_create = noone;
    // Reads the id the next creation will take, without using it up.
    InstanceId first = instance_next_id();
    auto a = probe::make(obj::obj_trial, 3, 4, 7);
    EXPECT_EQ(a->id(), first);
    EXPECT_GE(first, first_instance_id);
    // Create has already run and been logged by the time the creating call returns.
    EXPECT_THAT(log(), ElementsAre("obj_trial Create"));
    EXPECT_EQ(a->x, 3);
    EXPECT_EQ(a->depth(), 7);
    EXPECT_EQ(a->object_index(), obj::obj_trial);
    EXPECT_FALSE(a->persistent);

    // Methods can be called on the new instance as soon as the call returns; Create already saw its id.
    object_set_factory(obj::obj_trial, [&] {
        // create_fn must be set before the instance leaves the factory, because Create runs inside
        // instance_create_depth and a hook set afterwards would miss it.
        auto p = std::make_shared<probe::Probe>();
        p->create_fn = [&](probe::Probe& self) { seen_in_create = self.id(); };
        return p;
    });
    InstanceId b = instance_create_depth(0, 0, 0, obj::obj_trial);
    EXPECT_EQ(b, first + 1);
    EXPECT_EQ(seen_in_create, b);

    // Ids are never reused, also after destruction and collection.
    instance_destroy(b);
    instances_collect();
    // b's id is not handed out again even after collection: numbering carries on at first + 2.
    EXPECT_EQ(instance_create_depth(0, 0, 0, obj::obj_trial), first + 2);
}

TEST(Instances, CreatingAnObjectWithoutAClassIsAnError) {
    // A null factory means the object has no class to build. The count stays 0 after the throw, so
    // a failed creation registers nothing. 999 is an index with no object.
    object_set_factory(obj::obj_watermark, nullptr);
    EXPECT_THROW(instance_create_depth(0, 0, 0, obj::obj_watermark), PlatformError);
    EXPECT_THROW(instance_create_depth(0, 0, 0, 999), PlatformError);
    EXPECT_EQ(instance_number(obj::obj_watermark), 0);
}

TEST(Instances, DestroyRunsDestroyThenCleanUpAndLeavesQueriesAtOnce) {
    probe::Scope scope({obj::obj_food});
    auto food = probe::make(obj::obj_food);
    InstanceId id = food->id();
    // The weak pointer shows when the registry lets go, apart from the test's own shared_ptr.
    std::weak_ptr<probe::Probe> weak = food;
    // Inside its own Clean Up the instance no longer exists for any query.
    bool existed_in_clean_up = true;
    int number_in_clean_up = -1;
    food->clean_up_fn = [&](probe::Probe& self) {
        existed_in_clean_up = instance_exists(self.id());
        number_in_clean_up = instance_number(obj::obj_food);
    };
    // Drops the Create entry so the log holds only what destroy raises.
    log().clear();
    instance_destroy(id);
    EXPECT_THAT(log(), ElementsAre("obj_food Destroy", "obj_food Clean Up"));
    EXPECT_FALSE(existed_in_clean_up);
    EXPECT_EQ(number_in_clean_up, 0);
    EXPECT_FALSE(instance_exists(id));
    // instance_exists takes an object index as well as an id; by object the food is gone too.
    EXPECT_FALSE(instance_exists(obj::obj_food));
    EXPECT_EQ(instance_get(id), nullptr);
    EXPECT_EQ(instance_find(obj::obj_food, 0), noone);

    // Destroying again does nothing; the object stays readable while held.
    instance_destroy(id);
    // A second destroy, by id or by reference, raises no events: the log stays at its two entries.
    instance_destroy(*food);
    EXPECT_EQ(log().size(), 2u);
    // The held object can still be written; it only reports that it no longer exists.
    food->x = 12;
    EXPECT_FALSE(food->exists());

    // Reclaimed at the safe point once nothing holds it.
    food.reset();
    // Dropping the test's reference is not enough: the registry keeps the instance until
    // instances_collect runs.
    EXPECT_FALSE(weak.expired());
    instances_collect();
    EXPECT_TRUE(weak.expired());
}

TEST(Instances, CollectionFreesInstancesThatAnOlderQueryListed) {
    probe::Scope scope({obj::obj_food});
    std::weak_ptr<probe::Probe> weak = probe::make(obj::obj_food);
    // Lists the food under its parent; nothing asks for that list again before the game ends.
    EXPECT_EQ(instance_number(obj::obj_entity), 1);
    // The query listed the food under obj_entity. Ending the game and collecting still frees it,
    // so that older listing does not keep it alive.
    instances_end_game();
    instances_collect();
    EXPECT_TRUE(weak.expired());
}

TEST(Instances, DestroyByObjectTakesChildrenToo) {
    probe::Scope scope({obj::obj_human_player, obj::obj_human_ai, obj::obj_food});
    probe::make(obj::obj_human_ai);
    probe::make(obj::obj_food);
    probe::make(obj::obj_human_player);
    // Destroying obj_human takes obj_human_ai and obj_human_player, which descend from it. The
    // food does not descend from it, so obj_entity then counts 1.
    instance_destroy(obj::obj_human);
    EXPECT_EQ(instance_number(obj::obj_human), 0);
    EXPECT_EQ(instance_number(obj::obj_entity), 1);
    instance_destroy(noone);  // names nothing
    // all counts every instance of every object.
    EXPECT_EQ(instance_number(all), 1);
}

TEST(Instances, QueriesByAParentObjectCountChildrenInCreationOrder) {
    probe::Scope scope({obj::obj_human_player, obj::obj_human_ai, obj::obj_monster, obj::obj_food});
    InstanceId ai1 = probe::make(obj::obj_human_ai)->id();
    InstanceId food = probe::make(obj::obj_food)->id();
    InstanceId monster = probe::make(obj::obj_monster)->id();
    InstanceId player = probe::make(obj::obj_human_player)->id();
    InstanceId ai2 = probe::make(obj::obj_human_ai)->id();

    // Worked count: obj_human holds ai1, player and ai2 (3); obj_creature adds monster (4);
    // obj_entity adds food (5).
    EXPECT_EQ(instance_number(obj::obj_human), 3);
    EXPECT_EQ(instance_number(obj::obj_creature), 4);
    EXPECT_EQ(instance_number(obj::obj_entity), 5);
    EXPECT_EQ(instance_number(obj::obj_human_ai), 2);
    EXPECT_EQ(instance_number(obj::obj_camera), 0);
    EXPECT_EQ(instance_number(all), 5);

    // Creation order across the object and its children, not grouped by object.
    EXPECT_EQ(instance_find(obj::obj_human, 0), ai1);
    // Index 1 is player, not ai2: the descendants' instances are merged in creation order. Any
    // index past the end, or a negative index, gives noone.
    EXPECT_EQ(instance_find(obj::obj_human, 1), player);
    EXPECT_EQ(instance_find(obj::obj_human, 2), ai2);
    EXPECT_EQ(instance_find(obj::obj_human, 3), noone);
    EXPECT_EQ(instance_find(obj::obj_human, -1), noone);
    EXPECT_EQ(instance_find(obj::obj_creature, 1), monster);
    EXPECT_EQ(instance_find(obj::obj_entity, 1), food);

    EXPECT_TRUE(instance_exists(obj::obj_creature));
    EXPECT_TRUE(instance_exists(obj::obj_human_player));
    EXPECT_FALSE(instance_exists(obj::obj_trial));
    EXPECT_TRUE(instance_exists(player));
    EXPECT_FALSE(instance_exists(noone));
    // The next id has not been given out yet, so no instance has it.
    EXPECT_FALSE(instance_exists(instance_next_id()));

    std::vector<InstanceId> humans;
    with_instances(obj::obj_human, [&](Instance& i) { humans.push_back(i.id()); });
    EXPECT_THAT(humans, ElementsAre(ai1, player, ai2));
}

TEST(Instances, IterationToleratesDestructionAndCreationDuringTheLoop) {
    probe::Scope scope({obj::obj_human_ai, obj::obj_fx_speech_bubble});
    InstanceId a = probe::make(obj::obj_human_ai)->id();
    InstanceId b = probe::make(obj::obj_human_ai)->id();
    InstanceId c = probe::make(obj::obj_human_ai)->id();
    std::vector<InstanceId> visited;
    // The loop visits only instances that existed when it started and still exist when it reaches
    // them.
    with_instances(obj::obj_human_ai, [&](Instance& i) {
        visited.push_back(i.id());
        if (i.id() == a) {
            instance_destroy(c);                                        // later in the loop: skipped
            instance_create_depth(0, 0, 0, obj::obj_human_ai);          // made during the loop: not visited
        }
        if (i.id() == b) instance_destroy(i);  // destroying the current one is fine
    });
    // c was destroyed before it was reached, and the instance made inside the loop was not
    // visited. a and that new instance remain, which makes 2.
    EXPECT_THAT(visited, ElementsAre(a, b));
    EXPECT_EQ(instance_number(obj::obj_human_ai), 2);
}

TEST(Instances, NearestPrefersTheEarlierInstanceOnTies) {
    probe::Scope scope({obj::obj_food, obj::obj_human_ai, obj::obj_human_player});
    InstanceId far = probe::make(obj::obj_food, 100, 0)->id();
    InstanceId tie1 = probe::make(obj::obj_human_ai, 0, 10)->id();
    InstanceId tie2 = probe::make(obj::obj_human_player, 10, 0)->id();
    InstanceId tie3 = probe::make(obj::obj_human_ai, -6, -8)->id();
    // tie1 (0,10), tie2 (10,0) and tie3 (-6,-8) are each 10 from the origin; tie1 was created
    // first, so it wins.
    EXPECT_EQ(instance_nearest(0, 0, obj::obj_human), tie1);
    EXPECT_EQ(instance_nearest(0, 0, obj::obj_entity), tie1);
    // From (9,0), tie2 is 1 away, while tie1 is about 13.45 away.
    EXPECT_EQ(instance_nearest(9, 0, obj::obj_entity), tie2);
    EXPECT_EQ(instance_nearest(200, 0, obj::obj_entity), far);
    instance_destroy(tie1);
    // With tie1 gone, tie2 is the earlier of the two remaining ties, so tie3 loses at equal
    // distance.
    EXPECT_EQ(instance_nearest(0, 0, obj::obj_human), tie2);
    (void)tie3;
    // No monster exists, so the result is noone.
    EXPECT_EQ(instance_nearest(0, 0, obj::obj_monster), noone);
}

}  // namespace
