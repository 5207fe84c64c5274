// Reading a value against a schema. A schema is a type name as `typeof` gives it ("number", "string", ...), or a
// schema object: a struct with a `__derse_schema_tag` field and a `validate` method that answers undefined for a
// value that conforms and an error text otherwise (see derse_schema.h for the built-in ones).
#pragma once

#include "engine/rvalue.h"
#include "iter/derse_result.h"

namespace qm {

DerseResult derse_read(const engine::RValue& value, const engine::RValue& schema);

DerseResult _derse_read_with_string_schema(const engine::RValue& value, const engine::RValue& name);
DerseResult _derse_read_with_complex_schema(const engine::RValue& value, const engine::RValue& schema);
// A struct of schemas per field has no meaning here; it is refused with an error rather than read as nothing.
DerseResult _derse_read_with_struct_schema(const engine::RValue& value, const engine::RValue& schema);

// True for a struct that carries the `__derse_schema_tag` field.
bool _is_derse_schema_constructor(const engine::RValue& value);

inline constexpr const char* kDerseSchemaTag = "__derse_schema_tag";

}  // namespace qm
