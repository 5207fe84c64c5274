#include "engine/ds_registry.h"

#include <cmath>
#include <memory>
#include <vector>

namespace engine {

namespace {

template <typename T>
class HandleSpace {
public:
    template <typename... Args>
    int create(Args&&... args) {
        auto structure = std::make_unique<T>(std::forward<Args>(args)...);
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (!slots_[i]) {
                slots_[i] = std::move(structure);
                return static_cast<int>(i);
            }
        }
        slots_.push_back(std::move(structure));
        return static_cast<int>(slots_.size() - 1);
    }
    T* find(int id) {
        if (id < 0 || static_cast<std::size_t>(id) >= slots_.size()) return nullptr;
        return slots_[static_cast<std::size_t>(id)].get();
    }
    T& get(int id) {
        T* structure = find(id);
        if (!structure) throw PlatformError(kNoDataStructure);
        return *structure;
    }
    void destroy(int id) {
        get(id);
        slots_[static_cast<std::size_t>(id)].reset();
        while (!slots_.empty() && !slots_.back()) slots_.pop_back();
    }
    void clear() { slots_.clear(); }

private:
    std::vector<std::unique_ptr<T>> slots_;
};

HandleSpace<DsMap> g_maps;
HandleSpace<DsList> g_lists;
HandleSpace<DsStack> g_stacks;
HandleSpace<DsQueue> g_queues;
HandleSpace<DsGrid> g_grids;
HandleSpace<DsPriority> g_priorities;

}  // namespace

bool ds_exists(const RValue& id, int kind) {
    if (!id.is_numeric()) return false;
    const double n = id.to_real();
    if (!std::isfinite(n) || n < 0 || n >= 2147483647.0) return false;
    const int index = static_cast<int>(n);
    switch (kind) {
        case ds_type_map: return g_maps.find(index) != nullptr;
        case ds_type_list: return g_lists.find(index) != nullptr;
        case ds_type_stack: return g_stacks.find(index) != nullptr;
        case ds_type_queue: return g_queues.find(index) != nullptr;
        case ds_type_grid: return g_grids.find(index) != nullptr;
        case ds_type_priority: return g_priorities.find(index) != nullptr;
        default: return false;
    }
}

int ds_index(const RValue& id) {
    const double n = id.to_real();
    if (!std::isfinite(n) || n <= -2147483648.0 || n >= 2147483647.0) return -1;
    return static_cast<int>(std::trunc(n));
}

int ds_map_create() { return g_maps.create(); }
int ds_list_create() { return g_lists.create(); }
int ds_stack_create() { return g_stacks.create(); }
int ds_queue_create() { return g_queues.create(); }
int ds_grid_create(double width, double height) { return g_grids.create(width, height); }
int ds_priority_create() { return g_priorities.create(); }

void ds_map_destroy(int id) { g_maps.destroy(id); }
void ds_list_destroy(int id) { g_lists.destroy(id); }
void ds_stack_destroy(int id) { g_stacks.destroy(id); }
void ds_queue_destroy(int id) { g_queues.destroy(id); }
void ds_grid_destroy(int id) { g_grids.destroy(id); }
void ds_priority_destroy(int id) { g_priorities.destroy(id); }

DsMap& ds_map(int id) { return g_maps.get(id); }
DsList& ds_list(int id) { return g_lists.get(id); }
DsStack& ds_stack(int id) { return g_stacks.get(id); }
DsQueue& ds_queue(int id) { return g_queues.get(id); }
DsGrid& ds_grid(int id) { return g_grids.get(id); }
DsPriority& ds_priority(int id) { return g_priorities.get(id); }

void ds_map_set(int id, const RValue& key, RValue value) { ds_map(id).set(key, std::move(value)); }
RValue ds_map_find_value(int id, const RValue& key) { return ds_map(id).find_value(key); }
bool ds_map_exists(int id, const RValue& key) { return ds_map(id).exists(key); }
RValue ds_map_find_first(int id) { return ds_map(id).find_first(); }
RValue ds_map_find_next(int id, const RValue& key) { return ds_map(id).find_next(key); }

RValue ds_map_keys_to_array(int id, const RValue& array) {
    const DsMap& map = ds_map(id);
    if (array.is_undefined()) {
        if (map.empty()) return {};
        RValue out = RValue::array();
        map.append_keys(out.array_value());
        return out;
    }
    if (!array.is_array()) throw PlatformError("ds_map_keys_to_array: the second argument must be an array.");
    map.append_keys(array.array_value());
    return array;
}

RValue ds_list_find_value(int id, double position) { return ds_list(id).find_value(position); }
double ds_list_size(int id) { return static_cast<double>(ds_list(id).size()); }
void ds_list_add(int id, RValue value) { ds_list(id).add(std::move(value)); }
RValue ds_grid_get(int id, double x, double y) { return ds_grid(id).get(x, y); }
void ds_queue_enqueue(int id, RValue value) { ds_queue(id).enqueue(std::move(value)); }
void ds_stack_push(int id, RValue value) { ds_stack(id).push(std::move(value)); }

void ds_destroy_all() {
    g_maps.clear();
    g_lists.clear();
    g_stacks.clear();
    g_queues.clear();
    g_grids.clear();
    g_priorities.clear();
}

}  // namespace engine
