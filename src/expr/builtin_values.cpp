// Type tests, conversions, and reading structs and arrays.
#include <cmath>
#include <fmt/format.h>

#include "engine/saturating_integer.h"
#include "engine/strings.h"
#include "expr/builtin_functions.h"

namespace qm {

using engine::RValue;
using Args = std::span<const RValue>;

// engine::arg yields undefined for a missing index, and to_real then applies the platform's
// conversion.
double number_arg(Args args, std::size_t index) { return engine::arg(args, index).to_real(); }

int64_t integer_arg(Args args, std::size_t index) {
    const double x = number_arg(args, index);
    // NaN and infinities read as 0. Finite values go through engine::saturating_integer.
    return std::isfinite(x) ? engine::saturating_integer<int64_t>(x) : 0;
}

std::string text_arg(Args args, std::size_t index, std::string_view function) {
    const RValue& value = engine::arg(args, index);
    if (value.is_string()) return value.string_value();
    if (value.is_numeric() || value.is_pointer()) return value.to_string();
    // The message counts arguments from 1, so index 1 is reported as "argument 2", followed by the
    // kind's type name.
    throw engine::PlatformError(fmt::format("{} argument {} incorrect type ({}) expecting a String", function,
                                            index + 1, value.type_name()));
}

namespace {

const RValue& first(Args a) { return engine::arg(a, 0); }

RValue f_is_array(Args a) { return first(a).is_array(); }
RValue f_is_bool(Args a) { return first(a).is_bool(); }
// Only real values are tested, so an int64 or any other kind always gives false.
RValue f_is_infinity(Args a) { return first(a).is_real() && std::isinf(first(a).real_value()); }
RValue f_is_int32(Args) { return false; }  // no value here is a 32-bit integer
RValue f_is_int64(Args a) { return first(a).is_int64(); }
RValue f_is_method(Args a) { return first(a).is_method(); }
// As with is_infinity, only real values can give true.
RValue f_is_nan(Args a) { return first(a).is_real() && std::isnan(first(a).real_value()); }
RValue f_is_numeric(Args a) { return first(a).is_numeric(); }
RValue f_is_ptr(Args a) { return first(a).is_pointer(); }
RValue f_is_real(Args a) { return first(a).is_real(); }
RValue f_is_string(Args a) { return first(a).is_string(); }
RValue f_is_struct(Args a) { return first(a).is_struct(); }
RValue f_is_undefined(Args a) { return first(a).is_undefined(); }
RValue f_typeof(Args a) { return RValue(std::string(first(a).type_name())); }
RValue f_instanceof(Args a) { return RValue(first(a).struct_value().constructor_name()); }

RValue f_bool(Args a) { return first(a).truthy(); }
// The result is a boxed int64, not a real number, so is_int64 is true for it.
RValue f_int64(Args a) { return RValue::int64(first(a).to_int64()); }
RValue f_real(Args a) {
    const RValue& x = first(a);
    // Strings are parsed with engine::string_to_real, and every other kind uses the general
    // to_real conversion.
    return x.is_string() ? engine::string_to_real(x.string_value()) : x.to_real();
}
// string(value), or string(format, values...) with "{0}", "{1}", ... replaced by the values' text.
RValue f_string(Args a) {
    // A single argument, or a first argument that is not a string, gives the plain text form. For
    // example, string("{0}-{1}", 3, "a") replaces "{0}" with "3" and then "{1}" with "a", giving
    // "3-a".
    if (a.size() <= 1 || !first(a).is_string()) return RValue(first(a).to_string());
    std::string text = first(a).string_value();
    for (std::size_t i = 1; i < a.size(); ++i)
        text = engine::string_replace_all(text, fmt::format("{{{}}}", i - 1), a[i].to_string());
    return RValue(text);
}

RValue f_variable_struct_exists(Args a) {
    // The && stops at a non-struct before the name is read, so a non-struct gives false without a
    // type error.
    return first(a).is_struct() && first(a).struct_value().has(text_arg(a, 1, "variable_struct_exists"));
}
RValue f_variable_struct_get(Args a) {
    // A non-struct value gives undefined rather than an error.
    if (!first(a).is_struct()) return {};
    return first(a).struct_value().get(text_arg(a, 1, "variable_struct_get"));
}
RValue f_variable_struct_get_names(Args a) {
    engine::Array names;
    for (const std::string& name : first(a).struct_value().names()) names.emplace_back(name);
    return RValue::array(std::move(names));
}
RValue f_variable_struct_names_count(Args a) {
    // A non-struct value counts as having 0 names.
    if (!first(a).is_struct()) return 0.0;
    return static_cast<double>(first(a).struct_value().size());
}

// The length of an array; undefined for anything else.
RValue f_array_length(Args a) {
    if (!first(a).is_array()) return {};
    return static_cast<double>(first(a).array_value().size());
}
RValue f_array_get(Args a) {
    const engine::Array& items = first(a).array_value();
    const int64_t index = integer_arg(a, 1);
    // The sign is checked before the cast, so a negative index cannot wrap to a large size_t. An
    // array of 3 with index 3 raises "index out of bounds request 3 maximum size is 3".
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        throw engine::PlatformError(
            fmt::format("index out of bounds request {} maximum size is {}", index, items.size()));
    return items[static_cast<std::size_t>(index)];
}
// Same length and every element equal by the platform's comparison.
RValue f_array_equals(Args a) {
    const engine::Array& x = first(a).array_value();
    const engine::Array& y = engine::arg(a, 1).array_value();
    // Arrays of different length are unequal without any element being compared.
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!engine::values_equal(x[i], y[i])) return false;
    return true;
}
// A new array of the given size, every element the given value (0 when none is given).
RValue f_array_create(Args a) {
    const double size = number_arg(a, 0);
    // !(size >= 0) also rejects NaN. The message shows the argument's own text, not the converted
    // number.
    if (!(size >= 0) || size > 1e8) throw engine::PlatformError("array_create: invalid size " + first(a).to_string());
    // Each element is a copy of this single fill value.
    const RValue fill = a.size() > 1 ? a[1] : RValue(0.0);
    // The cast drops the fraction, so a size of 2.7 makes 2 elements.
    return RValue::array(engine::Array(static_cast<std::size_t>(size), fill));
}

}  // namespace

void add_value_builtins(BuiltinTable& table) {
    const std::pair<std::string_view, BuiltinFunction> entries[] = {
        {"is_array", f_is_array}, {"is_bool", f_is_bool}, {"is_infinity", f_is_infinity},
        {"is_int32", f_is_int32}, {"is_int64", f_is_int64}, {"is_method", f_is_method}, {"is_nan", f_is_nan},
        {"is_numeric", f_is_numeric}, {"is_ptr", f_is_ptr}, {"is_real", f_is_real}, {"is_string", f_is_string},
        {"is_struct", f_is_struct}, {"is_undefined", f_is_undefined}, {"typeof", f_typeof},
        {"instanceof", f_instanceof}, {"bool", f_bool}, {"int64", f_int64}, {"real", f_real},
        {"string", f_string}, {"variable_struct_exists", f_variable_struct_exists},
        {"variable_struct_get", f_variable_struct_get}, {"variable_struct_get_names", f_variable_struct_get_names},
        {"variable_struct_names_count", f_variable_struct_names_count}, {"array_length", f_array_length},
        {"array_get", f_array_get}, {"array_equals", f_array_equals}, {"array_create", f_array_create},
    };
    for (const auto& [name, function] : entries) table.emplace(name, function);
}

}  // namespace qm
