/*
 * Keeps every global variable in one map, ordered by name, whose slots are on the heap and live
 * for the run. The transparent comparator lets string_view lookups run without building a string.
 * global_slot makes missing slots, but the find and get paths never do. Whether a variable exists
 * is the slot's own flag, not whether the map holds its name.
 */
#include "engine/globals.h"

#include <map>
#include <memory>

namespace engine {
namespace {
// Slots live on the heap, so rehashing or rebalancing never moves one.
std::map<std::string, std::unique_ptr<GlobalSlot>, std::less<>>& table() {
    static std::map<std::string, std::unique_ptr<GlobalSlot>, std::less<>> t;
    return t;
}
}  // namespace

GlobalSlot& global_slot(std::string_view name) {
    auto& t = table();
    auto it = t.find(name);
    // A slot made here stays not existing until it is set, so looking up a name never makes it
    // show up in the names list or in exists checks.
    if (it == t.end()) it = t.emplace(std::string(name), std::make_unique<GlobalSlot>()).first;
    return *it->second;
}

GlobalSlot* global_slot_find(std::string_view name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : it->second.get();
}

bool variable_global_exists(std::string_view name) {
    const GlobalSlot* slot = global_slot_find(name);
    return slot && slot->exists;
}

RValue variable_global_get(std::string_view name) {
    const GlobalSlot* slot = global_slot_find(name);
    return slot && slot->exists ? slot->value : RValue();
}

void variable_global_set(std::string_view name, RValue value) { global_slot(name).set(std::move(value)); }

std::vector<std::string> variable_global_get_names() {
    std::vector<std::string> names;
    for (const auto& [name, slot] : table())
        if (slot->exists) names.push_back(name);
    return names;
}

}  // namespace engine
