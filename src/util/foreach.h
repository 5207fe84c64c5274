// One walk over any container: a struct (value, position, name), an array (element, index), or a platform
// list, map or grid named by handle and type code (2 list, 1 map, 5 grid). The count is taken before the first
// call, so items the callback adds are not visited.
#pragma once

#include <functional>

#include "engine/rvalue.h"

namespace qm {

using ForeachCallback = std::function<void(const engine::RValue&, const engine::RValue&, const engine::RValue&)>;

// A container that cannot be walked calls nothing and is reported through the platform's non-fatal error.
void foreach(const engine::RValue& container, const ForeachCallback& callback, const engine::RValue& type = {});

}  // namespace qm
