#include "expr/identifier_resolution.h"

#include "engine/asset_get_index.h"
#include "engine/globals.h"
#include "expr/expression_inputs.h"
#include "expr/function_index.h"
#include "expr/gml_exceptions.h"
#include "expr/gml_messages.h"

namespace qm {

using engine::RValue;

namespace {

// The index of the asset of that name, or -1.
double asset_index(std::string_view name) { return static_cast<double>(engine::asset_get_index(name)); }

// The numeric built-in a number names as a function handle, if any.
const NumericBuiltin* numeric_of(double handle) {
    if (!(handle > -1.0 && handle < 2147483648.0)) return nullptr;
    return ko_compiler_get_function_index().numeric(static_cast<int32_t>(handle));
}

}  // namespace

void throw_variable_not_set(std::string_view name) {
    throw GmlRunTimeException(std::string(gml_messages::kVariable) + std::string(name) +
                              gml_messages::kNotSetBeforeReading);
}

RValue ResolveGmlIdentifier(std::string_view name) {
    if (const double asset = asset_index(name); asset >= 0) return RValue(asset);
    if (RValue function = ko_compiler_get_function_index().find_value(name); !function.is_undefined())
        return function;
    if (expression_global_visible(name) && engine::variable_global_exists(name))
        return engine::variable_global_get(name);
    throw_variable_not_set(name);
}

RValue DotId(const RValue& target, std::string_view name) {
    if (engine::values_equal(target, RValue(-5.0)))
        return expression_global_visible(name) ? engine::variable_global_get(name) : RValue();
    if (target.is_struct()) return target.struct_value().get(name);
    // Objects and instances are the program's own state, which configuration expressions do not reach.
    throw engine::ThrownValue(RValue(gml_messages::kNo));
}

void CachedIdentifier::first_resolution() const {
    // Assets and built-ins never change during a run; only the global's existence and value can.
    if (const double asset = asset_index(name_); asset >= 0) {
        fixed_.set(RValue(asset));
    } else if (RValue function = ko_compiler_get_function_index().find_value(name_); !function.is_undefined()) {
        fixed_.set(std::move(function));
    } else {
        // A global the program keeps for itself reads through a slot that is never set, whatever it holds.
        static const engine::GlobalSlot kNeverSet;
        slot_ = expression_global_visible(name_) ? &engine::global_slot(name_) : &kNeverSet;
        kind_ = Kind::Global;
        return;
    }
    if (fixed_.value.is_real()) fixed_numeric_ = numeric_of(fixed_.value.real_unchecked());
    slot_ = &fixed_;
    kind_ = Kind::Fixed;
}

const NumericBuiltin* CachedIdentifier::numeric_builtin_slow() const {
    if (kind_ == Kind::Unresolved) first_resolution();
    if (kind_ == Kind::Fixed) return fixed_numeric_;
    if (!slot_->exists || !slot_->value.is_real()) return nullptr;
    return numeric_of(slot_->value.real_value());
}

RValue CachedIdentifier::resolve() const {
    if (kind_ == Kind::Unresolved) first_resolution();
    if (slot_->exists) return slot_->value;
    throw_variable_not_set(name_);
}

}  // namespace qm
