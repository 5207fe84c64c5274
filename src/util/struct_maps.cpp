/*
 * Copies between an RValue struct and a platform map looked up by its numeric handle. Undefined
 * and a null pointer are both treated as nothing given.
 */
#include "util/struct_maps.h"

#include "engine/ds_registry.h"

namespace qm {

namespace {

bool given(const engine::RValue& value) {
    // Any other value counts as given, and a value that is not a struct or a map fails in the
    // struct or map lookup.
    return !value.is_undefined() && !(value.is_pointer() && value.pointer_value() == engine::PointerValue::Null);
}

}  // namespace

engine::RValue struct_from_ds_map(int map, const engine::RValue& record) {
    const engine::RValue out = given(record) ? record : engine::RValue::record();
    engine::Struct& fields = out.struct_value();
    for (const auto& [key, value] : engine::ds_map(map).entries()) {
        // A non-string key has no variable name, so it is skipped.
        if (key.is_string()) fields.set(key.string_value(), value);
    }
    return out;
}

int struct_to_ds_map(const engine::RValue& record, const engine::RValue& map) {
    const int handle = given(map) ? engine::ds_index(map) : engine::ds_map_create();
    engine::DsMap& target = engine::ds_map(handle);
    // Variable names become string keys, and a key already present takes the struct's value.
    for (const auto& [name, value] : record.struct_value().fields()) target.set(engine::RValue(name), value);
    return handle;
}

}  // namespace qm
