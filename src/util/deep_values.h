// Deep comparison and copies of nested arrays and structs. Method values are leaves, compared by identity.
// A value that contains itself is refused with an error rather than recursing without end.
#pragma once

#include "engine/rvalue.h"

namespace qm {

// Deep equality: same length (same variable names for structs, in any order), elements of the same `typeof`
// name, nested arrays and structs compared deeply and leaves by the platform's equality. Constructors are not
// compared.
bool array_deep_equals(const engine::RValue& a, const engine::RValue& b);
bool struct_deep_equals(const engine::RValue& a, const engine::RValue& b);

// A deep copy that shares no array and no struct with its source; structs become plain structs.
engine::RValue array_deep_cloned(const engine::RValue& array);
engine::RValue struct_deep_cloned(const engine::RValue& record);
// Writes deep copies of the source's variables into `target`; the target's other variables stay.
void struct_deep_clone(const engine::RValue& source, const engine::RValue& target);

}  // namespace qm
