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
    // The identifier may point into itself (see slot()), so it stays where it was made.
    CachedIdentifier(const CachedIdentifier&) = delete;
    CachedIdentifier& operator=(const CachedIdentifier&) = delete;

    const std::string& name() const { return name_; }
    engine::RValue resolve() const;
    // Whether the name has been looked up (by its first evaluation).
    bool resolved() const { return kind_ != Kind::Unresolved; }
    // Once resolved, where the identifier's value is: its global's slot, or a slot of its own that always
    // exists and holds the asset index or the built-in's handle. A global the program keeps for itself reads
    // through a slot that never exists.
    const engine::GlobalSlot* slot() const { return slot_; }
    // The pure numeric built-in the name stands for at this evaluation (a built-in's handle, or a global
    // holding one); nullptr otherwise.
    const NumericBuiltin* numeric_builtin() const {
        return kind_ == Kind::Fixed ? fixed_numeric_ : numeric_builtin_slow();
    }

private:
    enum class Kind { Unresolved, Fixed, Global };
    void first_resolution() const;
    const NumericBuiltin* numeric_builtin_slow() const;

    std::string name_;
    mutable Kind kind_ = Kind::Unresolved;
    mutable engine::GlobalSlot fixed_;      // the asset index or the built-in's handle, always existing
    mutable const NumericBuiltin* fixed_numeric_ = nullptr;
    mutable const engine::GlobalSlot* slot_ = nullptr;  // fixed_ or the global's slot, stable for the run
};

}  // namespace qm
