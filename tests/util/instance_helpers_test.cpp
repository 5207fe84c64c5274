/*
 * Tests the instance helpers on real objects. The fixture maps four objects to a plain instance
 * type, saving the factories it replaces. After each test it ends the game, collects the instances
 * and puts the saved factories back, so other tests see the original objects.
 */
#include <gtest/gtest.h>

#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "util/conversions.h"
#include "util/instance_helpers.h"

namespace {

using engine::RValue;
namespace obj = engine::obj;

// Plain adds no behaviour, so instances only exist and carry their object.
class Plain : public engine::Instance {};

// Registers plain instances over real objects of a small family: obj_human_ai and obj_human_player descend from
// obj_human, which descends from obj_creature and obj_entity.
class InstanceHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        for (engine::ObjectIndex o : objects_) saved_.push_back(engine::object_register<Plain>(o));
    }
    void TearDown() override {
        engine::instances_end_game();
        engine::instances_collect();
        for (std::size_t i = 0; i < objects_.size(); ++i) engine::object_set_factory(objects_[i], saved_[i]);
    }
    const std::vector<engine::ObjectIndex> objects_{obj::obj_human, obj::obj_human_ai, obj::obj_food, obj::obj_rock};
    std::vector<engine::ObjectFactory> saved_;
};

TEST_F(InstanceHelpers, DestroyInstanceFreesOnceAndReturnsNoone) {
    const engine::InstanceId id = engine::instance_create_depth(0, 0, 0, obj::obj_food);
    // A fractional part is added to the id; the instance is still destroyed, so the fraction is
    // dropped before lookup.
    double field = static_cast<double>(id) + 0.7;
    field = qm::destroy_instance(RValue(field));
    EXPECT_EQ(field, -4);
    EXPECT_FALSE(engine::instance_exists(id));
    // Calling again on the returned -4, or on undefined, frees nothing and still returns -4.
    EXPECT_EQ(qm::destroy_instance(RValue(field)), -4);
    EXPECT_EQ(qm::destroy_instance(RValue()), -4);
}

TEST_F(InstanceHelpers, ObjectsAreClassifiedByTheirParents) {
    // An object matches itself and any descendant of a listed object, but a parent does not match
    // its child, and an empty list matches nothing.
    EXPECT_TRUE(qm::object_is_ancestor_or_child(obj::obj_food, {obj::obj_food}));
    EXPECT_TRUE(qm::object_is_ancestor_or_child(obj::obj_human_ai, {obj::obj_monster, obj::obj_human}));
    EXPECT_FALSE(qm::object_is_ancestor_or_child(obj::obj_human, {obj::obj_human_ai}));
    EXPECT_FALSE(qm::object_is_ancestor_or_child(obj::obj_human, {}));
}

TEST_F(InstanceHelpers, InstancesOfSeveralObjectsComeGroupedByObject) {
    EXPECT_TRUE(qm::find_instances_of_objects({}).empty());
    EXPECT_TRUE(qm::find_instances_of_objects({obj::obj_rock}).empty());
    const engine::InstanceId rock = engine::instance_create_depth(0, 0, 0, obj::obj_rock);
    const engine::InstanceId ai = engine::instance_create_depth(0, 0, 0, obj::obj_human_ai);
    // Results come grouped in list order, and ai appears twice because obj_human_ai descends from
    // obj_human as well.
    EXPECT_EQ(qm::find_instances_of_objects({obj::obj_human_ai, obj::obj_rock, obj::obj_human}),
              (std::vector<engine::InstanceId>{ai, rock, ai}));
}

TEST_F(InstanceHelpers, DebugHuesOfLiveAndGoneInstances) {
    const engine::InstanceId id = engine::instance_create_depth(0, 0, 0, obj::obj_food);
    // A live instance gets the hue derived from its id; once destroyed it gets 0.
    EXPECT_EQ(qm::get_debug_hue_for_instance(static_cast<double>(id)), qm::debug_hue_for_id(static_cast<double>(id)));
    engine::instance_destroy(id);
    EXPECT_EQ(qm::get_debug_hue_for_instance(static_cast<double>(id)), 0);
}

}  // namespace
