// The answer of a schema read: the value as given (not converted, not copied) on success, or the error.
#pragma once

#include "engine/rvalue.h"

namespace qm {

struct DerseResult {
    engine::RValue value;  // the value read; undefined on failure
    engine::RValue error;  // undefined on success; usually a text saying what is wrong

    bool is_success() const { return error.is_undefined(); }
};

inline DerseResult _derse_success(engine::RValue value) { return DerseResult{std::move(value), {}}; }
inline DerseResult _derse_error(engine::RValue error) { return DerseResult{{}, std::move(error)}; }

}  // namespace qm
