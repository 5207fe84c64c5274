/*
 * Dispatches on the kind of container and calls the callback with (value, position, key) for each
 * item. Platform lists, maps and grids are read through the registry. A numeric handle is walked
 * only when the type code matches list, map or grid. Any other value reaches the single error
 * report at the end.
 */
#include "util/foreach.h"

#include <string>

#include "engine/dialogs.h"
#include "engine/ds_registry.h"
#include "util/array_transforms.h"

namespace qm {

namespace {

bool is_type(const engine::RValue& type, int code) { return engine::values_equal(type, engine::RValue(code)); }

}  // namespace

void foreach(const engine::RValue& container, const ForeachCallback& callback, const engine::RValue& type) {
    if (container.is_struct()) {
        // The names are taken once, so positions 0, 1, 2 follow this snapshot.
        const std::vector<std::string> names = container.struct_value().names();
        for (std::size_t i = 0; i < names.size(); ++i) {
            callback(container.struct_value().get(names[i]), engine::RValue(static_cast<double>(i)),
                     engine::RValue(names[i]));
        }
        return;
    }
    if (container.is_array()) {
        const std::size_t n = container.array_value().size();
        for (std::size_t i = 0; i < n; ++i) {
            const engine::Array& items = container.array_value();
            // The array is read again on each pass, and the index is checked against its size at
            // that moment, not against the count taken before the loop.
            const engine::RValue element = items[detail::array_checked_index(items.size(), static_cast<double>(i))];
            callback(element, engine::RValue(static_cast<double>(i)), engine::RValue());
        }
        return;
    }
    if (container.is_numeric() && is_type(type, engine::ds_type_list)) {
        const int list = engine::ds_index(container);
        const double n = engine::ds_list_size(list);
        for (double i = 0; i < n; ++i) callback(engine::ds_list_find_value(list, i), engine::RValue(i), engine::RValue());
        return;
    }
    if (container.is_numeric() && is_type(type, engine::ds_type_map)) {
        const int map = engine::ds_index(container);
        const std::size_t n = engine::ds_map(map).size();
        // Keys are walked n times with find_first and find_next. The callback gets the value, the
        // position and the key.
        engine::RValue key = engine::ds_map_find_first(map);
        for (std::size_t i = 0; i < n; ++i) {
            callback(engine::ds_map_find_value(map, key), engine::RValue(static_cast<double>(i)), key);
            key = engine::ds_map_find_next(map, key);
        }
        return;
    }
    if (container.is_numeric() && is_type(type, engine::ds_type_grid)) {
        const int grid = engine::ds_index(container);
        const int width = engine::ds_grid(grid).width();
        const int height = engine::ds_grid(grid).height();
        // Rows are the outer loop and columns the inner one. A 2 by 2 grid calls (0,0), (1,0),
        // (0,1), (1,1), passing x then y.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                callback(engine::ds_grid_get(grid, x, y), engine::RValue(x), engine::RValue(y));
            }
        }
        return;
    }
    engine::show_error("Cannot iterate over datatype \"" + std::string(container.type_name()) + "\"\n ", false);
}

}  // namespace qm
