/*
 * Dispatches a schema read by the schema's kind. A text is compared with the value's type name, a
 * tagged struct hands the value to its own validate, and any other struct or method is refused.
 */
#include "iter/derse.h"

#include <string>

#include "iter/iterator.h"

namespace qm {

using engine::RValue;

DerseResult derse_read(const RValue& value, const RValue& schema) {
    if (schema.is_string()) return _derse_read_with_string_schema(value, schema);
    // Tagged structs must be tested before plain structs: they are structs too, and would
    // otherwise reach the refusal.
    if (_is_derse_schema_constructor(schema)) return _derse_read_with_complex_schema(value, schema);
    // A method counts as a plain struct here, as the platform's struct test holds for methods.
    if (schema.is_struct() || schema.is_method()) return _derse_read_with_struct_schema(value, schema);
    return _derse_error("Invalid schema.");
}

DerseResult _derse_read_with_string_schema(const RValue& value, const RValue& name) {
    const std::string_view kind = value.type_name();
    // An exact match of the type name; no conversion is tried.
    if (kind == name.string_value()) return _derse_success(value);
    return _derse_error("Expected a value of type \"" + name.string_value() + "\", but it was \"" +
                        std::string(kind) + "\".");
}

DerseResult _derse_read_with_complex_schema(const RValue& value, const RValue& schema) {
    const RValue args[] = {value};
    RValue error = call_member(schema, "validate", args);
    // Anything but undefined counts as a failure and is passed on unchanged as the error.
    if (error.is_undefined()) return _derse_success(value);
    return _derse_error(std::move(error));
}

DerseResult _derse_read_with_struct_schema(const RValue& value, const RValue& schema) {
    return _derse_error("Struct schemas are not supported.");
}

bool _is_derse_schema_constructor(const RValue& value) {
    return value.is_struct() && value.struct_value().has(kDerseSchemaTag);
}

}  // namespace qm
