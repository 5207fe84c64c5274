// Freeing helpers: each frees a handle when it names a live resource of its kind and always returns the kind's
// empty handle, so a caller frees and clears a field in one statement (`map = destroy_map(map);`). Undefined,
// the empty handle and a handle whose resource is gone free nothing.
#pragma once

#include "engine/rvalue.h"

namespace qm {

inline constexpr double empty_handle = -1;

// Surfaces may be lost by the platform; a lost one is not freed again.
double destroy_surface(const engine::RValue& handle);
double destroy_buffer(const engine::RValue& handle);
double destroy_grid(const engine::RValue& handle);
double destroy_map(const engine::RValue& handle);
double destroy_list(const engine::RValue& handle);
double destroy_priority(const engine::RValue& handle);
double destroy_queue(const engine::RValue& handle);
double destroy_set(const engine::RValue& handle);

}  // namespace qm
