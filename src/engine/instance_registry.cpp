/*
 * Keeps every instance of the run in one list sorted by id and alone assigns ids, object indices
 * and existence. Creation and destruction bump a generation counter, and per-object member lists
 * are rebuilt only when their recorded generation differs, so queries between changes reuse one
 * list. Destroying only marks an instance dead and runs its handlers; it stays in the list until
 * instances_collect erases it. The free functions below check their arguments, turn instance and
 * object values into registry calls, and answer unknown objects with noone, 0, false, an empty
 * list or nothing.
 */
#include "engine/instance_registry.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/layer.h"
#include "engine/object_table.h"
#include "engine/rvalue.h"

namespace engine {

// The registry is a friend of Instance: it alone sets ids, object indices and existence.
class InstanceRegistry {
public:
    static InstanceRegistry& get() {
        static InstanceRegistry r;
        return r;
    }

    // Raises PlatformError for an unknown object index, an object with no factory, or a factory
    // that returns null, and none of these consumes an id. Built-ins are set and the generation
    // bumped before on_create, so the Create handler sees its own position, sprite and id, and
    // member queries made inside it already include the new instance.
    std::shared_ptr<Instance> create(double x, double y, double depth, LayerId layer, ObjectIndex object) {
        if (!object_exists(object))
            throw PlatformError(fmt::format("instance_create: object index {} does not exist", object));
        const ObjectInfo& info = object_info(object);
        if (!info.factory)
            throw PlatformError(
                fmt::format("instance_create: object {} ({}) has no class registered", info.name, object));
        std::shared_ptr<Instance> inst = info.factory();
        if (!inst) throw PlatformError(fmt::format("instance_create: the class of {} made nothing", info.name));
        inst->id_ = next_id_++;
        inst->object_index_ = object;
        inst->x = inst->xstart = x;
        inst->y = inst->ystart = y;
        inst->depth_ = depth;
        inst->layer_ = layer;
        inst->visible = info.visible;
        inst->persistent = info.persistent;
        inst->sprite_index = info.sprite_index;
        inst->alive_ = true;
        order_.push_back(inst);  // ids grow, so the list stays sorted by id
        ++generation_;
        inst->on_create();
        return inst;
    }

    // The binary search relies on order_ being sorted by id; a dead instance not yet collected is
    // still located but answered as nullptr, the same as an id never issued.
    std::shared_ptr<Instance> find(InstanceId id) const {
        auto it = std::lower_bound(order_.begin(), order_.end(), id,
                                   [](const std::shared_ptr<Instance>& a, InstanceId v) { return a->id_ < v; });
        if (it == order_.end() || (*it)->id_ != id || !(*it)->alive_) return nullptr;
        return *it;
    }

    // The existing instances of an object and its children, cached until the next creation or destruction.
    const std::vector<std::shared_ptr<Instance>>& members(ObjectIndex object) {
        // Slot 0 holds the list for all and slot object + 1 the list of each object index, so
        // object 4 uses slot 5; the vector grows on demand.
        std::size_t slot = object == all ? 0 : static_cast<std::size_t>(object) + 1;
        if (cache_.size() < slot + 1) cache_.resize(slot + 1);
        Cache& c = cache_[slot];
        // A new Cache starts at the all-ones generation while the counter starts at 0, so a fresh
        // slot's first request builds its list. The returned reference stays valid only until the
        // slot is rebuilt or the cache vector grows.
        if (c.generation != generation_) {
            c.list.clear();
            for (const auto& inst : order_)
                if (inst->alive_ && (object == all || object_is_or_descends(inst->object_index_, object)))
                    c.list.push_back(inst);
            c.generation = generation_;
        }
        return c.list;
    }

    // Starts from a copy of the living instances in id order; stable_sort groups them by object
    // index and keeps id order inside each group, so ids 100000 (object 2), 100001 (object 0) and
    // 100002 (object 2) come out as 100001, 100000, 100002.
    std::vector<std::shared_ptr<Instance>> frame_order() {
        std::vector<std::shared_ptr<Instance>> list = members(all);
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a->object_index_ < b->object_index_; });
        return list;
    }

    // Leaves existence; the object stays in `order_` (and so alive for raw references) until collect().
    bool kill(Instance& inst) {
        // Returns false for an instance already dead, which is what keeps destroy and end_all from
        // running any instance's handlers twice when handlers destroy one another.
        if (!inst.alive_) return false;
        inst.alive_ = false;
        ++generation_;
        ++dead_;
        return true;
    }

    void destroy(Instance& inst) {
        // The instance is already dead while on_destroy and then on_clean_up run, so instance
        // lookups and member lists no longer report it from inside its own handlers.
        if (!kill(inst)) return;
        // Held for the handlers, whatever the caller holds.
        std::shared_ptr<Instance> keep = inst.shared_from_this();
        inst.on_destroy();
        inst.on_clean_up();
    }

    void end_all(bool keep_persistent) {
        std::vector<std::shared_ptr<Instance>> list = members(all);  // a copy: Clean Up may create or destroy
        for (const auto& inst : list) {
            // At room end persistent instances are skipped and stay alive; at game end every
            // instance is killed. Only on_clean_up runs here, not on_destroy.
            if (keep_persistent && inst->persistent) continue;
            if (!kill(*inst)) continue;  // already gone through another's Clean Up
            inst->on_clean_up();
        }
    }

    void collect() {
        if (dead_ == 0) return;
        // Erasing drops the registry's own reference; the object is freed once no member list or
        // outside holder shares it.
        std::erase_if(order_, [](const std::shared_ptr<Instance>& inst) { return !inst->alive_; });
        // A member list not asked for since a death may still hold the dead: drop it, so that collected
        // instances are freed now and not at the program's exit, after the tables their Clean Up frees into.
        for (Cache& c : cache_)
            if (c.generation != generation_) c.list.clear();
        dead_ = 0;
    }

    std::size_t pending() const { return dead_; }
    InstanceId next_id() const { return next_id_; }
    bool restart_ids() {
        // The list also holds dead instances not yet collected, so ids restart only after
        // collection and an id still held by an uncollected object is not issued again.
        if (!order_.empty()) return false;
        next_id_ = first_instance_id;
        return true;
    }

private:
    struct Cache {
        uint64_t generation = ~uint64_t{0};
        std::vector<std::shared_ptr<Instance>> list;
    };
    InstanceId next_id_ = first_instance_id;
    std::vector<std::shared_ptr<Instance>> order_;
    std::vector<Cache> cache_;
    uint64_t generation_ = 0;
    std::size_t dead_ = 0;
};

namespace {
InstanceRegistry& reg() { return InstanceRegistry::get(); }

LayerId require_layer(std::string_view name) {
    LayerId layer = layer_get_id(name);
    if (layer == no_layer) throw PlatformError(fmt::format("instance_create_layer: layer \"{}\" does not exist", name));
    return layer;
}
}  // namespace

std::shared_ptr<Instance> instance_create(double x, double y, double depth, ObjectIndex object) {
    return reg().create(x, y, depth, no_layer, object);
}

// Both layer overloads check the layer first and pass its current depth, so the instance starts on
// the layer at that depth; the name overloads raise PlatformError through require_layer when the
// name gives no_layer.
std::shared_ptr<Instance> instance_create_on_layer(double x, double y, LayerId layer, ObjectIndex object) {
    if (!layer_exists(layer))
        throw PlatformError(fmt::format("instance_create_layer: layer {} does not exist", layer));
    return reg().create(x, y, layer_get_depth(layer), layer, object);
}

std::shared_ptr<Instance> instance_create_on_layer(double x, double y, std::string_view layer_name,
                                                   ObjectIndex object) {
    return instance_create_on_layer(x, y, require_layer(layer_name), object);
}

InstanceId instance_create_depth(double x, double y, double depth, ObjectIndex object) {
    return instance_create(x, y, depth, object)->id();
}

InstanceId instance_create_layer(double x, double y, std::string_view layer_name, ObjectIndex object) {
    return instance_create_on_layer(x, y, require_layer(layer_name), object)->id();
}

InstanceId instance_create_layer(double x, double y, LayerId layer, ObjectIndex object) {
    return instance_create_on_layer(x, y, layer, object)->id();
}

std::shared_ptr<Instance> instance_get(InstanceId id) {
    // Values below first_instance_id, the special values and object indices, are never instance
    // ids, so they answer nullptr without a search.
    if (id < first_instance_id) return nullptr;
    return reg().find(id);
}

bool instance_exists(InstanceId value) {
    // The value is read by range: at or above first_instance_id as an instance id, all as any
    // living instance, and anything else as an object index whose members include its children's
    // instances.
    if (value >= first_instance_id) return reg().find(value) != nullptr;
    if (value == all) return !reg().members(all).empty();
    if (!object_exists(static_cast<ObjectIndex>(value))) return false;
    return !reg().members(static_cast<ObjectIndex>(value)).empty();
}

int instance_number(ObjectIndex object) {
    if (object != all && !object_exists(object)) return 0;
    return static_cast<int>(reg().members(object).size());
}

InstanceId instance_find(ObjectIndex object, int n) {
    if (object != all && !object_exists(object)) return noone;
    const auto& list = reg().members(object);
    // n counts from 0 in id order over the living members; with three members, n 3 or -1 gives
    // noone.
    if (n < 0 || static_cast<std::size_t>(n) >= list.size()) return noone;
    return list[static_cast<std::size_t>(n)]->id();
}

// Uses straight-line distance from (x, y) to each member's position; from the origin, members at
// (3, 4) and (6, 8) lie 5 and 10 away, so the first is returned.
InstanceId instance_nearest(double x, double y, ObjectIndex object) {
    if (object != all && !object_exists(object)) return noone;
    InstanceId best = noone;
    double best_distance = 0;
    for (const auto& inst : reg().members(object)) {
        double dx = inst->x - x;
        double dy = inst->y - y;
        double d = std::sqrt(dx * dx + dy * dy);
        if (best == noone || d < best_distance) {  // strict: the earlier instance keeps a tie
            best = inst->id();
            best_distance = d;
        }
    }
    return best;
}

// Returns a copy of the cached list, so the caller may create or destroy while walking it.
std::vector<std::shared_ptr<Instance>> instances_of(ObjectIndex object) {
    if (object != all && !object_exists(object)) return {};
    return reg().members(object);
}

// An instance id destroys that instance if it still exists; all or an object index destroys every
// living member by walking a copy, so deaths during the walk do not disturb it, and an unknown
// object index does nothing.
void instance_destroy(InstanceId value) {
    if (value >= first_instance_id) {
        if (auto inst = reg().find(value)) reg().destroy(*inst);
        return;
    }
    if (value != all && !object_exists(static_cast<ObjectIndex>(value))) return;
    for (const auto& inst : instances_of(static_cast<ObjectIndex>(value))) reg().destroy(*inst);
}

void instance_destroy(Instance& instance) { reg().destroy(instance); }

std::vector<std::shared_ptr<Instance>> instances_in_frame_order() { return reg().frame_order(); }

void instances_end_room() { reg().end_all(true); }

void instances_end_game() { reg().end_all(false); }

void instances_collect() { reg().collect(); }

std::size_t instances_pending_collection() { return reg().pending(); }

InstanceId instance_next_id() { return reg().next_id(); }

bool instance_ids_restart() { return reg().restart_ids(); }

}  // namespace engine
