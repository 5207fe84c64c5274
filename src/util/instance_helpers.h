// Helpers over instances and objects: freeing an instance by handle, classifying objects by their parents,
// listing the instances of several objects, and each instance's debug hue.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/instance.h"
#include "engine/rvalue.h"

namespace qm {

// Destroys the instance when the handle (truncated toward zero) names one that exists; always returns noone (-4).
double destroy_instance(const engine::RValue& handle);

// Whether `object` is one of the candidates or descends from one of them.
bool object_is_ancestor_or_child(engine::ObjectIndex object, std::initializer_list<engine::ObjectIndex> candidates);
bool object_is_ancestor_or_child(engine::ObjectIndex object, const std::vector<engine::ObjectIndex>& candidates);

// The ids of every instance of each object (children included), grouped by object in the given order; an
// instance of two listed objects appears once for each.
std::vector<engine::InstanceId> find_instances_of_objects(const std::vector<engine::ObjectIndex>& objects);

// The instance's fixed hue from 0 to 254; 0 when no such instance exists.
double get_debug_hue_for_instance(double instance);

}  // namespace qm
