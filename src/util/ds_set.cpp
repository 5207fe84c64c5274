/*
 * Turns each set call into the map call on the same handle. Sets therefore share the map's
 * ordering, text form and handle lifetime, and nothing is stored beside the map.
 */
#include "util/ds_set.h"

#include <cmath>

#include "engine/ds_map_text.h"
#include "engine/ds_registry.h"

namespace qm {

int ds_set_create() { return engine::ds_map_create(); }

void ds_set_add(double set, const engine::RValue& value) {
    // Only this entry point takes a double handle. For example, 3.7 truncates to map 3.
    engine::ds_map(static_cast<int>(std::trunc(set))).add(value, engine::RValue(0.0));
}

bool ds_set_exists(int set, const engine::RValue& value) { return engine::ds_map_exists(set, value); }

void ds_set_delete(int set, const engine::RValue& value) { engine::ds_map(set).remove(value); }

void ds_set_clear(int set) { engine::ds_map(set).clear(); }

void ds_set_copy(int destination, int source) {
    // Copying a set onto itself has nothing to change, so the function returns before assigning.
    if (destination == source) return;
    engine::ds_map(destination) = engine::ds_map(source);
}

bool ds_set_empty(int set) { return engine::ds_map(set).empty(); }

double ds_set_size(int set) { return static_cast<double>(engine::ds_map(set).size()); }

engine::RValue ds_set_find_first(int set) { return engine::ds_map(set).find_first(); }

engine::RValue ds_set_find_last(int set) { return engine::ds_map(set).find_last(); }

engine::RValue ds_set_find_next(int set, const engine::RValue& value) { return engine::ds_map(set).find_next(value); }

engine::RValue ds_set_find_previous(int set, const engine::RValue& value) {
    return engine::ds_map(set).find_previous(value);
}

engine::RValue ds_set_values_to_array(int set, const engine::RValue& array) {
    return engine::ds_map_keys_to_array(set, array);
}

std::string ds_set_write(int set) { return engine::ds_map_write(set); }

void ds_set_read(int set, std::string_view text, const engine::RValue& legacy) {
    // An undefined legacy calls the two-argument reader, so that reader's own default applies.
    if (legacy.is_undefined()) {
        engine::ds_map_read(set, text);
    } else {
        engine::ds_map_read(set, text, legacy);
    }
}

// Set handles are map handles, so the map destroy frees them.
void ds_set_destroy(int set) { engine::ds_map_destroy(set); }

}  // namespace qm
