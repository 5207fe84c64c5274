// The reading function `map_to_var` maps with: a method bound to a record whose one field `variableName` holds
// the name. Given an element, it reads the struct's field of that name, or else the variable of that name of the
// instance the element identifies; a missing field, variable or instance reads as undefined.
#pragma once

#include "engine/rvalue.h"

namespace qm {

engine::RValue variable_reader(const engine::RValue& variableName);

}  // namespace qm
