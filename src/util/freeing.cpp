/*
 * Frees platform resources behind each kind's exists check and returns -1 for the caller to store
 * back. The data-structure kinds share destroy_ds, which takes the kind code and the matching
 * destroy function.
 */
#include "util/freeing.h"

#include "engine/buffers.h"
#include "engine/ds_registry.h"
#include "engine/gfx/surface.h"
#include "util/ds_set.h"

namespace qm {

namespace {

template <class Free>
double destroy_ds(const engine::RValue& handle, int kind, Free free) {
    // Undefined is ruled out before ds_exists is asked.
    if (!handle.is_undefined() && engine::ds_exists(handle, kind)) free(engine::ds_index(handle));
    return empty_handle;
}

}  // namespace

double destroy_surface(const engine::RValue& handle) {
    if (handle.is_numeric()) {
        // Any number counts as a surface handle here; a value that is not a number frees nothing.
        const int surface = static_cast<int>(handle.to_int64());
        if (engine::surface_exists(surface)) engine::surface_free(surface);
    }
    return empty_handle;
}

double destroy_buffer(const engine::RValue& handle) {
    if (!handle.is_undefined() && engine::buffer_exists(handle)) engine::buffer_delete(engine::ds_index(handle));
    return empty_handle;
}

double destroy_grid(const engine::RValue& handle) {
    return destroy_ds(handle, engine::ds_type_grid, engine::ds_grid_destroy);
}

double destroy_map(const engine::RValue& handle) {
    return destroy_ds(handle, engine::ds_type_map, engine::ds_map_destroy);
}

double destroy_list(const engine::RValue& handle) {
    return destroy_ds(handle, engine::ds_type_list, engine::ds_list_destroy);
}

double destroy_priority(const engine::RValue& handle) {
    return destroy_ds(handle, engine::ds_type_priority, engine::ds_priority_destroy);
}

double destroy_queue(const engine::RValue& handle) {
    return destroy_ds(handle, engine::ds_type_queue, engine::ds_queue_destroy);
}

// A set is checked as a map, because set handles are map handles.
double destroy_set(const engine::RValue& handle) { return destroy_ds(handle, engine::ds_type_map, ds_set_destroy); }

}  // namespace qm
