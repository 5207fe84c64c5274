// The built-in schema objects: structs whose fields are public and read at every validation, and whose
// `validate` answers undefined for a conforming value and otherwise an error text. Bounds compare with the
// value model's tolerance, and a bound that cannot be ordered against the value lets it pass.
#pragma once

#include "engine/rvalue.h"

namespace qm {

// Rejects every value with "Incomplete schema.".
engine::RValue DerseSchema();
// Numbers (booleans included) within optional bounds; inclusive bounds unless told otherwise.
engine::RValue DerseSchema_Numeric(const engine::RValue& min_value = {}, const engine::RValue& max_value = {},
                                   const engine::RValue& min_inclusive = {}, const engine::RValue& max_inclusive = {});
// Strings whose length in characters lies within optional bounds.
engine::RValue DerseSchema_String(const engine::RValue& min_length = {}, const engine::RValue& max_length = {},
                                  const engine::RValue& min_inclusive = {}, const engine::RValue& max_inclusive = {});
// Booleans only when strict (the default); otherwise anything the boolean conversion accepts.
engine::RValue DerseSchema_Boolean(const engine::RValue& strict = {});
// Arrays with an optional length range, each element read against `value_schema` when it is given.
engine::RValue DerseSchema_Array(const engine::RValue& value_schema = {}, const engine::RValue& min_length = {},
                                 const engine::RValue& max_length = {}, const engine::RValue& min_inclusive = {},
                                 const engine::RValue& max_inclusive = {});
// Values that at least one of the array of schemas accepts.
engine::RValue DerseSchema_Alternatives(const engine::RValue& schemas = {});

}  // namespace qm
