/*
 * Keeps one handle space for each of the six structure kinds. Each space is a vector of owned
 * slots: the slot index is the handle, and an empty slot is free. Creation fills the lowest free
 * slot or appends one, and destruction empties a slot and trims empty slots off the end, so
 * numbers are given out again. Each handle operation resolves its handle through `get`, which
 * raises the missing-structure error, and then forwards to the structure's own method. The spaces
 * are program-wide state, and `ds_destroy_all` empties them all at once.
 */
#include "engine/ds_registry.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace {

// Owns structures of one kind. Between calls the last slot is never empty, although empty slots
// may sit below it.
template <typename T>
class HandleSpace {
public:
    template <typename... Args>
    int create(Args&&... args) {
        // The structure is built before any slot is touched, so a constructor that throws leaves
        // the space unchanged.
        auto structure = std::make_unique<T>(std::forward<Args>(args)...);
        // The lowest free slot is taken first: with slots [A, empty, C], the next create returns
        // 1.
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (!slots_[i]) {
                slots_[i] = std::move(structure);
                return static_cast<int>(i);
            }
        }
        slots_.push_back(std::move(structure));
        return static_cast<int>(slots_.size() - 1);
    }
    // Gives null for negative numbers, numbers past the end and destroyed slots, and never throws.
    T* find(int id) {
        if (id < 0 || static_cast<std::size_t>(id) >= slots_.size()) return nullptr;
        return slots_[static_cast<std::size_t>(id)].get();
    }
    T& get(int id) {
        T* structure = find(id);
        if (!structure) throw PlatformError(kNoDataStructure);
        return *structure;
    }
    // The `get` call raises the error for a dead handle before the slot is touched. Trimming after
    // the reset keeps the vector short: with [A, empty, C], destroying 2 leaves [A], so the next
    // create returns 1 again.
    void destroy(int id) {
        get(id);
        slots_[static_cast<std::size_t>(id)].reset();
        while (!slots_.empty() && !slots_.back()) slots_.pop_back();
    }
    // Destroys every structure of this kind; references taken from `get` no longer refer to
    // anything.
    void clear() { slots_.clear(); }

private:
    std::vector<std::unique_ptr<T>> slots_;
};

// Each space is numbered on its own, so map 0 and list 0 can both be live.
HandleSpace<DsMap> g_maps;
HandleSpace<DsList> g_lists;
HandleSpace<DsStack> g_stacks;
HandleSpace<DsQueue> g_queues;
HandleSpace<DsGrid> g_grids;
HandleSpace<DsPriority> g_priorities;

}  // namespace

bool ds_exists(const RValue& id, int kind) {
    // Strings and other non-numeric values are never handles, so no conversion error can come from
    // here.
    if (!id.is_numeric()) return false;
    const double n = id.to_real();
    // The range test comes before the cast, since converting a non-finite or out-of-range double
    // to int is undefined behaviour. The cast truncates: 2.9 checks slot 2, while -0.5 fails the
    // `n < 0` test.
    if (!std::isfinite(n) || n < 0 || n >= 2147483647.0) return false;
    const int index = static_cast<int>(n);
    switch (kind) {
        case ds_type_map: return g_maps.find(index) != nullptr;
        case ds_type_list: return g_lists.find(index) != nullptr;
        case ds_type_stack: return g_stacks.find(index) != nullptr;
        case ds_type_queue: return g_queues.find(index) != nullptr;
        case ds_type_grid: return g_grids.find(index) != nullptr;
        case ds_type_priority: return g_priorities.find(index) != nullptr;
        // Unknown kind codes give false rather than an error.
        default: return false;
    }
}

int ds_index(const RValue& id) {
    const double n = id.to_real();
    // Out-of-range numbers become -1, which every `find` rejects, so they end in the
    // missing-structure error. For example, 1e10 gives -1 and -3.7 gives -3.
    if (!std::isfinite(n) || n <= -2147483648.0 || n >= 2147483647.0) return -1;
    return static_cast<int>(std::trunc(n));
}

int ds_map_create() { return g_maps.create(); }
int ds_list_create() { return g_lists.create(); }
int ds_stack_create() { return g_stacks.create(); }
int ds_queue_create() { return g_queues.create(); }
// The grid size goes to the DsGrid constructor unchanged.
int ds_grid_create(double width, double height) { return g_grids.create(width, height); }
int ds_priority_create() { return g_priorities.create(); }

void ds_map_destroy(int id) { g_maps.destroy(id); }
void ds_list_destroy(int id) { g_lists.destroy(id); }
void ds_stack_destroy(int id) { g_stacks.destroy(id); }
void ds_queue_destroy(int id) { g_queues.destroy(id); }
void ds_grid_destroy(int id) { g_grids.destroy(id); }
void ds_priority_destroy(int id) { g_priorities.destroy(id); }

// A returned reference stays valid until that handle is destroyed or `ds_destroy_all` runs.
// Growing the vector moves only the owning pointers, not the structures.
DsMap& ds_map(int id) { return g_maps.get(id); }
DsList& ds_list(int id) { return g_lists.get(id); }
DsStack& ds_stack(int id) { return g_stacks.get(id); }
DsQueue& ds_queue(int id) { return g_queues.get(id); }
DsGrid& ds_grid(int id) { return g_grids.get(id); }
DsPriority& ds_priority(int id) { return g_priorities.get(id); }

// Each forwarder resolves the handle first, so a dead handle raises the error before the key or
// value is used.
void ds_map_set(int id, const RValue& key, RValue value) { ds_map(id).set(key, std::move(value)); }
RValue ds_map_find_value(int id, const RValue& key) { return ds_map(id).find_value(key); }
bool ds_map_exists(int id, const RValue& key) { return ds_map(id).exists(key); }
RValue ds_map_find_first(int id) { return ds_map(id).find_first(); }
RValue ds_map_find_next(int id, const RValue& key) { return ds_map(id).find_next(key); }

namespace {

// The keys or values of a map as an array: a new one (undefined for an empty map) or appended to the given one.
RValue map_to_array(int id, const RValue& array, bool keys, const char* function) {
    // The handle is checked before the array argument, so a dead map raises the missing-structure
    // error even when the second argument is also wrong.
    const DsMap& map = ds_map(id);
    auto append = [&](Array& out) { keys ? map.append_keys(out) : map.append_values(out); };
    if (array.is_undefined()) {
        // An empty map with no array gives undefined, not an empty array.
        if (map.empty()) return {};
        RValue out = RValue::array();
        append(out.array_value());
        return out;
    }
    // When an array is given, the entries go in through its `array_value()` and the argument
    // itself is returned, even for an empty map.
    if (!array.is_array()) throw PlatformError(std::string(function) + ": the second argument must be an array.");
    append(array.array_value());
    return array;
}

}  // namespace

RValue ds_map_keys_to_array(int id, const RValue& array) {
    return map_to_array(id, array, true, "ds_map_keys_to_array");
}
RValue ds_map_values_to_array(int id, const RValue& array) {
    return map_to_array(id, array, false, "ds_map_values_to_array");
}
bool ds_map_add(int id, const RValue& key, RValue value) { return ds_map(id).add(key, std::move(value)); }
void ds_map_delete(int id, const RValue& key) { ds_map(id).remove(key); }
void ds_map_clear(int id) { ds_map(id).clear(); }
// Sizes are returned as doubles, the platform's number type.
double ds_map_size(int id) { return static_cast<double>(ds_map(id).size()); }
bool ds_map_empty(int id) { return ds_map(id).empty(); }
// Both handles are resolved before the assignment, so a dead source raises the error without
// touching the destination. Copying a map onto itself assigns it to itself.
void ds_map_copy(int destination, int source) {
    DsMap& to = ds_map(destination);
    to = ds_map(source);
}
RValue ds_map_find_last(int id) { return ds_map(id).find_last(); }
RValue ds_map_find_previous(int id, const RValue& key) { return ds_map(id).find_previous(key); }

RValue ds_list_find_value(int id, double position) { return ds_list(id).find_value(position); }
double ds_list_size(int id) { return static_cast<double>(ds_list(id).size()); }
bool ds_list_empty(int id) { return ds_list(id).empty(); }
void ds_list_add(int id, RValue value) { ds_list(id).add(std::move(value)); }
void ds_list_insert(int id, double position, RValue value) { ds_list(id).insert(position, std::move(value)); }
void ds_list_delete(int id, double position) { ds_list(id).remove(position); }
double ds_list_find_index(int id, const RValue& value) { return ds_list(id).find_index(value); }
void ds_list_clear(int id) { ds_list(id).clear(); }
void ds_list_copy(int destination, int source) {
    DsList& to = ds_list(destination);
    to = ds_list(source);
}
void ds_list_sort(int id, bool ascending) { ds_list(id).sort(ascending); }

RValue ds_grid_get(int id, double x, double y) { return ds_grid(id).get(x, y); }
void ds_grid_set(int id, double x, double y, RValue value) { ds_grid(id).set(x, y, std::move(value)); }
double ds_grid_width(int id) { return ds_grid(id).width(); }
double ds_grid_height(int id) { return ds_grid(id).height(); }
// Same order as the map copy; the grid's size comes along with the assignment.
void ds_grid_copy(int destination, int source) {
    DsGrid& to = ds_grid(destination);
    to = ds_grid(source);
}

void ds_queue_enqueue(int id, RValue value) { ds_queue(id).enqueue(std::move(value)); }
RValue ds_queue_dequeue(int id) { return ds_queue(id).dequeue(); }
double ds_queue_size(int id) { return static_cast<double>(ds_queue(id).size()); }
bool ds_queue_empty(int id) { return ds_queue(id).empty(); }

void ds_stack_push(int id, RValue value) { ds_stack(id).push(std::move(value)); }
RValue ds_stack_pop(int id) { return ds_stack(id).pop(); }
RValue ds_stack_top(int id) { return ds_stack(id).top(); }
double ds_stack_size(int id) { return static_cast<double>(ds_stack(id).size()); }
bool ds_stack_empty(int id) { return ds_stack(id).empty(); }

void ds_priority_add(int id, RValue value, double priority) { ds_priority(id).add(std::move(value), priority); }
RValue ds_priority_delete_min(int id) { return ds_priority(id).delete_min(); }
RValue ds_priority_delete_max(int id) { return ds_priority(id).delete_max(); }
RValue ds_priority_find_min(int id) { return ds_priority(id).find_min(); }
RValue ds_priority_find_max(int id) { return ds_priority(id).find_max(); }
RValue ds_priority_find_priority(int id, const RValue& value) { return ds_priority(id).find_priority(value); }
void ds_priority_clear(int id) { ds_priority(id).clear(); }
double ds_priority_size(int id) { return static_cast<double>(ds_priority(id).size()); }
bool ds_priority_empty(int id) { return ds_priority(id).empty(); }

// Clears each space and destroys its structures. Every earlier handle is dead afterwards, and
// numbering starts again from 0.
void ds_destroy_all() {
    g_maps.clear();
    g_lists.clear();
    g_stacks.clear();
    g_queues.clear();
    g_grids.clear();
    g_priorities.clear();
}

}  // namespace engine
