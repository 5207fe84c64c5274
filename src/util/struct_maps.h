// Conversions between an RValue struct and a platform map (a numeric handle), as HTTP headers need.
#pragma once

#include "engine/rvalue.h"

namespace qm {

// Sets the struct's variable of each string key of the map to the key's value (other keys are skipped). Without
// a struct (undefined or a null pointer), a new plain struct is filled and returned.
engine::RValue struct_from_ds_map(int map, const engine::RValue& record = {});

// Sets one map entry per variable of the struct; other entries stay. Without a map (undefined or a null
// pointer), a new map is made; the caller owns it and destroys it.
int struct_to_ds_map(const engine::RValue& record, const engine::RValue& map = {});

}  // namespace qm
