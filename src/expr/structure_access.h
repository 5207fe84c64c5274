// The data-structure reads behind the accessors "[? ]", "[| ]" and "[# ]": the value before the accessor is
// the handle of a map, a list or a grid in the engine's registry.
#pragma once

#include "engine/rvalue.h"

namespace qm {

// The map's entry for the key, undefined when absent.
engine::RValue expression_map_find_value(const engine::RValue& map, const engine::RValue& key);
// The list's element, undefined outside the list.
engine::RValue expression_list_find_value(const engine::RValue& list, const engine::RValue& index);
// The grid's cell at x and y (truncated), undefined outside the grid.
engine::RValue expression_grid_get(const engine::RValue& grid, const engine::RValue& x, const engine::RValue& y);

}  // namespace qm
