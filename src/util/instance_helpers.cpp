/*
 * Reads and frees instances through the engine's instance registry and object table. The debug hue
 * looks up the live instance before hashing its id with debug_hue_for_id.
 */
#include "util/instance_helpers.h"

#include <cmath>

#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "util/conversions.h"

namespace qm {

double destroy_instance(const engine::RValue& handle) {
    if (!handle.is_undefined() && handle.is_numeric()) {
        const engine::InstanceId id = handle.to_int64();
        if (engine::instance_exists(id)) engine::instance_destroy(id);
    }
    // Returns noone whether or not anything was destroyed, so the result can be stored back into
    // the field.
    return static_cast<double>(engine::noone);
}

bool object_is_ancestor_or_child(engine::ObjectIndex object, const std::vector<engine::ObjectIndex>& candidates) {
    for (const engine::ObjectIndex candidate : candidates) {
        if (object == candidate || engine::object_is_ancestor(object, candidate)) return true;
    }
    return false;
}

bool object_is_ancestor_or_child(engine::ObjectIndex object, std::initializer_list<engine::ObjectIndex> candidates) {
    // The initializer list is copied into a vector for the vector overload.
    return object_is_ancestor_or_child(object, std::vector<engine::ObjectIndex>(candidates));
}

std::vector<engine::InstanceId> find_instances_of_objects(const std::vector<engine::ObjectIndex>& objects) {
    std::vector<engine::InstanceId> ids;
    for (const engine::ObjectIndex object : objects) {
        // Ids are kept in object order and are not deduplicated. An instance that is visited for
        // two listed objects appears twice.
        engine::with_instances(object, [&](engine::Instance& instance) { ids.push_back(instance.id()); });
    }
    return ids;
}

double get_debug_hue_for_instance(double instance) {
    if (!std::isfinite(instance)) return 0;
    // A real id is truncated, so 100005.9 looks up 100005. A non-finite or unknown id gives hue 0.
    const auto id = static_cast<engine::InstanceId>(std::trunc(instance));
    const auto found = engine::instance_get(id);
    if (!found) return 0;
    return debug_hue_for_id(static_cast<double>(found->id()));
}

}  // namespace qm
