// Creating, finding and destroying instances. Instance order is creation order (ascending id); a query by
// object covers the object's child objects too. A destroyed instance leaves every query at once, runs its
// Destroy and Clean Up handlers inside the call, and its C++ object is kept until the frame's safe point (or
// longer, while something else holds it), so code that still refers to it can read it.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.h"

namespace engine {

// Creates an instance of `object` and runs its Create handler before returning. The object's class must be
// registered (object_set_factory). Returns the new instance even when its Create handler destroyed it.
std::shared_ptr<Instance> instance_create(double x, double y, double depth, ObjectIndex object);
// The same on a layer of the current room; an unknown layer name raises an error.
std::shared_ptr<Instance> instance_create_on_layer(double x, double y, LayerId layer, ObjectIndex object);
std::shared_ptr<Instance> instance_create_on_layer(double x, double y, std::string_view layer_name, ObjectIndex object);

InstanceId instance_create_depth(double x, double y, double depth, ObjectIndex object);
InstanceId instance_create_layer(double x, double y, std::string_view layer_name, ObjectIndex object);
InstanceId instance_create_layer(double x, double y, LayerId layer, ObjectIndex object);

// Typed creation for C++ callers that go on to call the new instance's methods.
template <class T>
std::shared_ptr<T> instance_create_depth_as(double x, double y, double depth, ObjectIndex object) {
    auto made = std::dynamic_pointer_cast<T>(instance_create(x, y, depth, object));
    if (!made) throw std::logic_error("instance_create_depth_as: the object's class is not the one asked for");
    return made;
}
template <class T>
std::shared_ptr<T> instance_create_layer_as(double x, double y, std::string_view layer_name, ObjectIndex object);

// The existing instance with that id, or nullptr (noone, unknown or destroyed ids).
std::shared_ptr<Instance> instance_get(InstanceId id);
template <class T>
std::shared_ptr<T> instance_get_as(InstanceId id) {
    return std::dynamic_pointer_cast<T>(instance_get(id));
}

// `value` is an instance id (from first_instance_id on), an object index (any instance of it or of a child
// object), or `all`.
bool instance_exists(InstanceId value);
// Number of existing instances of the object and its children (`all`: every instance).
int instance_number(ObjectIndex object);
// The n-th instance of the object and its children in instance order, noone when there is none.
InstanceId instance_find(ObjectIndex object, int n);
// The instance of the object (or its children) nearest to (x, y); on equal distances the earlier one in
// instance order. noone when there is none.
InstanceId instance_nearest(double x, double y, ObjectIndex object);
// The existing instances of the object and its children (`all`: every instance) in instance order, taken now:
// instances created later are not in it, and one destroyed later is still in it (test `exists()`).
std::vector<std::shared_ptr<Instance>> instances_of(ObjectIndex object);

// Runs `f` on each instance of the object and its children in instance order. Instances created during the
// loop are not visited; instances destroyed during the loop are skipped.
template <class F>
void with_instances(ObjectIndex object, F&& f) {
    for (const std::shared_ptr<Instance>& inst : instances_of(object))
        if (inst->exists()) f(*inst);
}

// Destroys an instance (by id) or every instance of an object and its children (by object index): each runs
// Destroy, then Clean Up. Values that name nothing existing are ignored.
void instance_destroy(InstanceId value);
void instance_destroy(Instance& instance);

// The existing instances in frame order: ascending object index, then instance order.
std::vector<std::shared_ptr<Instance>> instances_in_frame_order();

// Removes every non-persistent instance with its Clean Up handler only (a room ends), in instance order.
void instances_end_room();
// Removes every instance with its Clean Up handler (the game ends), in instance order.
void instances_end_game();
// Releases the objects of destroyed instances that nothing else holds (the frame's safe point).
void instances_collect();
// Number of destroyed instances still waiting for the safe point (for tests).
std::size_t instances_pending_collection();
// The id the next instance will get.
InstanceId instance_next_id();
// With no instance left, not even one waiting to be collected, the next instance gets the first id again, as in
// a fresh process (tests that run one after another); false, and nothing changes, while any is left.
bool instance_ids_restart();

template <class T>
std::shared_ptr<T> instance_create_layer_as(double x, double y, std::string_view layer_name, ObjectIndex object) {
    auto made = std::dynamic_pointer_cast<T>(instance_create_on_layer(x, y, layer_name, object));
    if (!made) throw std::logic_error("instance_create_layer_as: the object's class is not the one asked for");
    return made;
}

}  // namespace engine
