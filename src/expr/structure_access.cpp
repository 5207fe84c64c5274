/*
 * Forwards each accessor read to the engine's registry, turning the handle into a registry index
 * with ds_index; list indices become reals and grid coordinates are truncated toward zero first.
 */
#include "expr/structure_access.h"

#include <cmath>

#include "engine/ds_registry.h"

namespace qm {

using engine::RValue;

RValue expression_map_find_value(const RValue& map, const RValue& key) {
    return engine::ds_map_find_value(engine::ds_index(map), key);
}

RValue expression_list_find_value(const RValue& list, const RValue& index) {
    return engine::ds_list_find_value(engine::ds_index(list), index.to_real());
}

RValue expression_grid_get(const RValue& grid, const RValue& x, const RValue& y) {
    // Truncation makes 2.9 read cell 2 and -0.5 read cell -0.
    return engine::ds_grid_get(engine::ds_index(grid), std::trunc(x.to_real()), std::trunc(y.to_real()));
}

}  // namespace qm
