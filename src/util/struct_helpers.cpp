/*
 * Works on RValue structs through their Struct view. Field lists are walked in order and copied
 * value by value, and the type tests compare the platform's name strings.
 */
#include "util/struct_helpers.h"

namespace qm {

engine::RValue struct_shallow_cloned(const engine::RValue& record) {
    engine::RValue copy = engine::RValue::record();
    engine::Struct& out = copy.struct_value();
    for (const auto& [name, value] : record.struct_value().fields()) out.set(name, value);
    return copy;
}

bool struct_is_of_type(const engine::RValue& value, std::string_view type_name) {
    if (!value.is_struct()) return false;
    return value.struct_value().constructor_name() == type_name;
}

engine::RValue struct_get_of_type(const engine::RValue& record, std::string_view name, std::string_view type_name,
                                  const engine::RValue& default_value) {
    const engine::RValue* found = record.struct_value().find(name);
    // A variable that exists but has another type gives the default, just like a missing one.
    if (found != nullptr && found->type_name() == type_name) return *found;
    return default_value;
}

void struct_fill_missing_variables(const engine::RValue& target, const engine::RValue& source) {
    engine::Struct& to = target.struct_value();
    // Copy the field list first: target and source may be the same struct.
    const auto fields = source.struct_value().fields();
    for (const auto& [name, value] : fields) {
        // Variables the target already has are never overwritten, whatever their value.
        if (!to.has(name)) to.set(name, value);
    }
}

}  // namespace qm
