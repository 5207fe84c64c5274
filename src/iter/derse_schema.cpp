/*
 * Builds the schema objects that derse_read hands values to, and the validate methods behind them.
 * Each factory stores its arguments as fields of a tagged struct and attaches one shared method,
 * which reads those fields back from self whenever it runs. The numeric, string and array schemas
 * share check_bounds and differ only in field names, the quantity tested and the error texts.
 * Array and alternatives schemas run their nested schemas through validate_schema.
 */
#include "iter/derse_schema.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/strings.h"
#include "iter/array_access.h"
#include "iter/derse.h"
#include "iter/iterator.h"
#include "iter/value_order.h"

namespace qm {

using engine::RValue;

namespace {

using Args = std::span<const RValue>;

// The four texts of a bounded quantity; an error reads text + bound + `between` + actual + ".".
struct BoundTexts {
    // The lower texts go with the min field and the upper texts with the max field; an inclusive
    // text is chosen when the matching inclusive flag is truthy.
    const char* lower_inclusive;
    const char* lower_exclusive;
    const char* upper_inclusive;
    const char* upper_exclusive;
    const char* between;
};

constexpr BoundTexts kNumericBounds{
    "Expected a value equal to or greater than ", "Expected a value greater than ",
    "Expected a value equal to or less than ", "Expected a value less than ", " but got "};
constexpr BoundTexts kStringBounds{
    "Expected a string of length equal to or greater than ", "Expected a string of length greater than ",
    "Expected a string of length equal to or less than ", "Expected a string of length less than ",
    " but the length was "};
constexpr BoundTexts kArrayBounds{
    "Expected an array of length greater than or equal to ", "Expected an array of length greater than ",
    "Expected an array of length less than or equal to ", "Expected an array of length less than ",
    " but the length was "};

// For example, with the numeric texts, an inclusive lower bound of 3 and an actual value of 1, the
// error joins the lower inclusive text, the bound's to_string, " but got ", the actual value's
// to_string and a full stop.
std::string bound_error(const char* text, const RValue& bound, const char* between, const RValue& actual) {
    return std::string(text) + bound.to_string() + between + actual.to_string() + ".";
}

// Tests `actual` against the schema's lower then upper bound; the first failing test gives the error.
std::optional<std::string> check_bounds(const engine::Struct& schema, const char* min_field, const char* max_field,
                                        const RValue& actual, const BoundTexts& texts) {
    // A bound that was not given is undefined, which switches that side's test off.
    const RValue lower = schema.get(min_field);
    if (!lower.is_undefined()) {
        // An inclusive lower bound fails only below it, and an exclusive one also fails at
        // equality, so min 5 rejects 5 only when exclusive. A missing or falsy flag means
        // exclusive here; the factories turn undefined into true before this point.
        if (schema.get("min_inclusive").truthy()) {
            if (ordered_less(actual, lower)) return bound_error(texts.lower_inclusive, lower, texts.between, actual);
        } else if (ordered_less_equal(actual, lower)) {
            return bound_error(texts.lower_exclusive, lower, texts.between, actual);
        }
    }
    // The upper side is tested only after the lower side passed, so when min exceeds max a value
    // that fails both reports the lower bound.
    const RValue upper = schema.get(max_field);
    if (!upper.is_undefined()) {
        if (schema.get("max_inclusive").truthy()) {
            if (ordered_greater(actual, upper)) return bound_error(texts.upper_inclusive, upper, texts.between, actual);
        } else if (ordered_greater_equal(actual, upper)) {
            return bound_error(texts.upper_exclusive, upper, texts.between, actual);
        }
    }
    return std::nullopt;
}

std::string quoted_kind(const RValue& value) {
    std::string text = "\"";
    text += value.type_name();
    text += '"';
    return text;
}

// A nested schema that is no struct makes call_member raise rather than answer an error text.
RValue validate_schema(const RValue& schema, const RValue& value) {
    const RValue args[] = {value};
    return call_member(schema, "validate", args);
}

RValue validate_incomplete(const RValue&, Args) { return "Incomplete schema."; }

RValue validate_numeric(const RValue& self, Args args) {
    const RValue& value = engine::arg(args, 0);
    if (!value.is_numeric()) {
        return "Expected a value of a numeric type but got a value of type " + quoted_kind(value) + ".";
    }
    // NaN is a number that lies within no bound and compares false with all of them: without this test it would
    // pass every bounds check.
    if (value.is_real() && std::isnan(value.real_value())) return std::string("Expected a number but got NaN.");
    if (auto error = check_bounds(self.struct_value(), "min_value", "max_value", value, kNumericBounds)) return *error;
    return {};
}

RValue validate_string(const RValue& self, Args args) {
    const RValue& value = engine::arg(args, 0);
    if (!value.is_string()) return "Expected a string but got a value of type " + quoted_kind(value) + ".";
    // The bounds apply to the length, not to the text: with an exclusive max_length of 3, a string
    // of 3 characters fails and a string of 2 passes.
    const RValue length = static_cast<double>(engine::string_length(value.string_value()));
    if (auto error = check_bounds(self.struct_value(), "min_length", "max_length", length, kStringBounds)) return *error;
    return {};
}

RValue validate_boolean(const RValue& self, Args args) {
    const RValue& value = engine::arg(args, 0);
    // Strict mode needs the type name "bool" exactly, so a number such as 1 is refused even though
    // it is truthy.
    if (self.struct_value().get("strict").truthy()) {
        if (value.type_name() != "bool") return "Expected a boolean value but got a value of type " + quoted_kind(value) + ".";
        return {};
    }
    // Only whether the conversion raises matters; its result is discarded, so a falsy value passes
    // too.
    try {
        (void)value.truthy();
    } catch (const engine::PlatformError&) {
        return "Expected a boolean-compatible value but got a value of type " + quoted_kind(value) + ".";
    }
    return {};
}

RValue validate_array(const RValue& self, Args args) {
    const RValue& value = engine::arg(args, 0);
    if (!value.is_array()) return "Expected an array but got a value of type " + std::string(value.type_name()) + ".";
    const engine::Struct& schema = self.struct_value();
    const std::size_t length = value.array_value().size();
    // The element count is converted to a double so that it can go through the same ordered
    // comparisons as the numeric bounds.
    if (auto error = check_bounds(schema, "min_length", "max_length", static_cast<double>(length), kArrayBounds)) {
        return *error;
    }
    const RValue value_schema = schema.get("value_schema");
    // Without value_schema the elements are never looked at.
    if (value_schema.is_undefined()) return {};
    // Elements are checked in index order and the first failure ends the walk, so for elements 1,
    // "x", 2 against a numeric schema only index 1 is reported.
    for (std::size_t i = 0; i < length; ++i) {
        RValue error = validate_schema(value_schema, array_get(value, static_cast<double>(i)));
        if (!error.is_undefined()) {
            // Joined as text: an element schema that answers something other than a text is an error here.
            return engine::value_add("Element at index " + std::to_string(i) + ": ", error);
        }
    }
    return {};
}

RValue validate_alternatives(const RValue& self, Args args) {
    const RValue& value = engine::arg(args, 0);
    const RValue schemas = self.struct_value().get("schemas");
    // Without an array of schemas there is nothing the value could conform to; "undefined schemas" says nothing.
    if (!schemas.is_array()) return "The value doesn't conform to any schema: no array of schemas was given.";
    const RValue count = array_length(schemas);
    for (double i = 0; ordered_less(i, count); i += 1) {
        // The first schema that answers undefined accepts the value; later schemas are not run,
        // and the error texts of the schemas that rejected it are dropped.
        if (validate_schema(array_get(schemas, i), value).is_undefined()) return {};
    }
    // An empty array runs no schema, so the value is rejected and this error names a count of
    // zero.
    return "The value doesn't conform to any of the given " + count.to_string() + " schemas.";
}

// A new schema struct of type `name`: the tag first, then the type's fields, then its shared `validate`.
RValue make_schema(const char* name, std::initializer_list<std::pair<const char*, RValue>> fields,
                   const RValue& validate) {
    RValue schema = RValue::record(name);
    engine::Struct& record = schema.struct_value();
    // _is_derse_schema_constructor tests only whether the tag is present, so its value 0 carries
    // no meaning.
    record.set(kDerseSchemaTag, 0);
    for (const auto& [field, value] : fields) record.set(field, value);
    // Because it is set after the fields, validate overrides any field with the same name.
    record.set("validate", validate);
    return schema;
}

// Only undefined becomes true; false, 0 or any other given flag is stored as it is, which makes
// bounds inclusive by default.
RValue or_true(const RValue& flag) { return flag.is_undefined() ? RValue(true) : flag; }

}  // namespace

// Each type's `validate` is made once, unbound, and shared by all its schemas; it runs with the schema as self.

RValue DerseSchema() {
    static const RValue validate = engine::make_method(validate_incomplete, {}, "validate");
    return make_schema("DerseSchema", {}, validate);
}

RValue DerseSchema_Numeric(const RValue& min_value, const RValue& max_value, const RValue& min_inclusive,
                           const RValue& max_inclusive) {
    static const RValue validate = engine::make_method(validate_numeric, {}, "validate");
    // For example, DerseSchema_Numeric(0, 10) stores min 0, max 10 and both flags as true, so it
    // accepts 0 and 10 themselves.
    return make_schema("DerseSchema_Numeric",
                       {{"min_value", min_value}, {"max_value", max_value},
                        {"min_inclusive", or_true(min_inclusive)}, {"max_inclusive", or_true(max_inclusive)}},
                       validate);
}

RValue DerseSchema_String(const RValue& min_length, const RValue& max_length, const RValue& min_inclusive,
                          const RValue& max_inclusive) {
    static const RValue validate = engine::make_method(validate_string, {}, "validate");
    // DerseSchema_String(1) has an inclusive minimum of 1, so among strings it rejects only the
    // empty one.
    return make_schema("DerseSchema_String",
                       {{"min_length", min_length}, {"max_length", max_length},
                        {"min_inclusive", or_true(min_inclusive)}, {"max_inclusive", or_true(max_inclusive)}},
                       validate);
}

RValue DerseSchema_Boolean(const RValue& strict) {
    static const RValue validate = engine::make_method(validate_boolean, {}, "validate");
    // DerseSchema_Boolean() is strict, since the undefined flag becomes true; pass false to get
    // the lenient mode.
    return make_schema("DerseSchema_Boolean", {{"strict", or_true(strict)}}, validate);
}

RValue DerseSchema_Array(const RValue& value_schema, const RValue& min_length, const RValue& max_length,
                         const RValue& min_inclusive, const RValue& max_inclusive) {
    static const RValue validate = engine::make_method(validate_array, {}, "validate");
    // The element schema is stored even when undefined, and validate_array then skips the element
    // checks.
    return make_schema("DerseSchema_Array",
                       {{"value_schema", value_schema}, {"min_length", min_length}, {"max_length", max_length},
                        {"min_inclusive", or_true(min_inclusive)}, {"max_inclusive", or_true(max_inclusive)}},
                       validate);
}

RValue DerseSchema_Alternatives(const RValue& schemas) {
    static const RValue validate = engine::make_method(validate_alternatives, {}, "validate");
    return make_schema("DerseSchema_Alternatives", {{"schemas", schemas}}, validate);
}

}  // namespace qm
