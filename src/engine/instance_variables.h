// Instance variables by name, for code that holds only an instance id and a name (the game's dynamic code, the
// expression accessors). Everything Instance::get_variable sees is readable: the built-ins, the fields an
// object exposes, and the variables set by name. A name or id that names nothing reads as undefined; writes to
// an instance that does not exist are ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.h"
#include "engine/rvalue.h"

namespace engine {

RValue variable_instance_get(InstanceId id, std::string_view name);
// `instance` holds the id (undefined when it is no number).
RValue variable_instance_get(const RValue& instance, std::string_view name);
void variable_instance_set(InstanceId id, std::string_view name, const RValue& value);
bool variable_instance_exists(InstanceId id, std::string_view name);
std::vector<std::string> variable_instance_get_names(InstanceId id);

}  // namespace engine
