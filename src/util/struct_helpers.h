// Helpers over RValue structs: a shallow copy, a constructor test, a typed read with a default, completing one
// struct from another, and the conversions between a struct and a platform map.
#pragma once

#include <string_view>

#include "engine/rvalue.h"

namespace qm {

// A new plain struct with the same variables holding the same values (arrays and structs are shared).
engine::RValue struct_shallow_cloned(const engine::RValue& record);

// Whether `value` is a struct whose constructor's name (`instanceof`) is `type_name`; "struct" for a literal.
bool struct_is_of_type(const engine::RValue& value, std::string_view type_name);

// The variable's value when the struct has it and its `typeof` name is `type_name`, else `default_value`.
engine::RValue struct_get_of_type(const engine::RValue& record, std::string_view name, std::string_view type_name,
                                  const engine::RValue& default_value = {});

// Gives `target` each variable of `source` that it lacks, in the source's order; the source is unchanged.
void struct_fill_missing_variables(const engine::RValue& target, const engine::RValue& source);

}  // namespace qm
