// What names mean while a compiled expression runs. An identifier is, in this order: an asset's index, a
// built-in function of the index, a global variable, or the run-time error "Variable X not set before reading
// it.". Member access reads the global scope (the value -5) and structs.
#pragma once

#include <string>
#include <utility>
#include <string_view>

#include "engine/globals.h"
#include "engine/rvalue.h"
#include "expr/builtin_functions.h"

namespace qm {

// Resolves a name afresh: every look-up is made.
engine::RValue ResolveGmlIdentifier(std::string_view name);

// The member `name` of `target`; throws the plain string "No" for a value that is no scope and no struct.
engine::RValue DotId(const engine::RValue& target, std::string_view name);

// "Variable <name> not set before reading it."
[[noreturn]] void throw_variable_not_set(std::string_view name);

// An identifier with what cannot change (asset and built-in look-ups) kept after its first evaluation, and a
// direct reference to its global's slot. Whether the global exists is still asked at every evaluation.
class CachedIdentifier {
public:
    explicit CachedIdentifier(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    engine::RValue resolve() const;
    // The value when it is a real; false (and no error) otherwise.
    bool resolve_real(double& out) const {
        if (kind_ == Kind::Global && slot_->exists && slot_->value.is_real()) {
            out = slot_->value.real_unchecked();
            return true;
        }
        if (kind_ == Kind::Fixed && fixed_is_real_) {
            out = fixed_real_;
            return true;
        }
        const auto [ok, value] = resolve_real_slow();  // by value, so `out` can stay in a register
        out = value;
        return ok;
    }
    // The pure numeric built-in the name stands for at this evaluation (a built-in's handle, or a global
    // holding one); nullptr otherwise.
    const NumericBuiltin* numeric_builtin() const {
        return kind_ == Kind::Fixed ? fixed_numeric_ : numeric_builtin_slow();
    }

private:
    enum class Kind { Unresolved, Fixed, Global };
    void first_resolution() const;
    std::pair<bool, double> resolve_real_slow() const;
    const NumericBuiltin* numeric_builtin_slow() const;

    std::string name_;
    mutable Kind kind_ = Kind::Unresolved;
    mutable engine::RValue fixed_;          // the asset index or the built-in's handle
    mutable bool fixed_is_real_ = false;
    mutable double fixed_real_ = 0;
    mutable const NumericBuiltin* fixed_numeric_ = nullptr;
    mutable const engine::GlobalSlot* slot_ = nullptr;  // the global's slot, stable for the run
};

}  // namespace qm
