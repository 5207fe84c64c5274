// Reading an instance's variable by name, for code that holds only an instance id and a name. The built-in
// variables every instance has are readable this way; an object's own state lives in typed C++ members and is
// read through its class instead.
#pragma once

#include <string_view>

#include "engine/rvalue.h"

namespace engine {

// `variable_instance_get`: the named built-in variable of the instance whose id `instance` holds; undefined
// when the value is no number, names no existing instance, or the name is no built-in variable.
RValue variable_instance_get(const RValue& instance, std::string_view name);

}  // namespace engine
