/*
 * Maps each built-in function name to a handle, which is its position in the sorted name list, and
 * gives every handle a callable method. The constructor walks the names in order, filling
 * methods_, available_ and numeric_ in step, so all four vectors share one index. Numeric-table
 * names get a wrapper that converts arguments to numbers, general-table names call straight
 * through, and the rest raise the not-available error.
 */
#include "expr/function_index.h"

#include <algorithm>

#include "expr/builtin_functions.h"

namespace qm {

using engine::RValue;

namespace {

// handle_of searches this list with lower_bound, so it must stay in sorted order.
constexpr std::string_view kNames[] = {
#define QM_FUNCTION_NAME(name) #name,
#include "expr/function_index_names.inc"
#undef QM_FUNCTION_NAME
};

// Converts the arguments a numeric function reads, in order, and calls it.
RValue call_numeric(std::string_view name, const NumericBuiltin& builtin, std::span<const RValue> args) {
    // A fixed arity converts exactly that many arguments, whatever args holds; kAnyCount converts
    // every one given.
    const std::size_t count = builtin.arity == kAnyCount ? args.size() : static_cast<std::size_t>(builtin.arity);
    if (builtin.arity == kAnyCount && count == 0)
        throw engine::PlatformError(std::string(name) + " requires at least one argument");
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i) values[i] = number_arg(args, i);
    return RValue(builtin.function(values.data(), count));
}

}  // namespace

std::string not_available_message(std::string_view name) {
    return std::string(name) + " is not available in configuration expressions.";
}

FunctionIndex::FunctionIndex() : names_(std::begin(kNames), std::end(kNames)) {
    BuiltinTable working;
    NumericTable numeric;
    add_maths_builtins(working, numeric);
    add_value_builtins(working);
    add_string_builtins(working);
    add_colour_builtins(working);

    methods_.reserve(names_.size());
    available_.reserve(names_.size());
    numeric_.reserve(names_.size());
    for (std::string_view name : names_) {
        const auto found = working.find(name);
        const auto found_numeric = numeric.find(name);
        const bool available = found != working.end() || found_numeric != numeric.end();
        engine::NativeFunction function;
        // Every name gets an entry, with a null function when it has no numeric form, which
        // numeric() treats as absent.
        numeric_.push_back(found_numeric != numeric.end() ? found_numeric->second : NumericBuiltin{nullptr, 0});
        // When a name is in both tables, the numeric form wins.
        if (found_numeric != numeric.end()) {
            NumericBuiltin builtin = found_numeric->second;
            // name views a string literal behind kNames, so it outlives the lambda.
            function = [builtin, name](const RValue&, std::span<const RValue> args) {
                return call_numeric(name, builtin, args);
            };
        } else if (available) {
            BuiltinFunction builtin = found->second;
            function = [builtin](const RValue&, std::span<const RValue> args) { return builtin(args); };
        } else {
            // Names whose platform function acts outside the expression (files, network, processes, the
            // global random generator, instances, rooms, drawing, audio, ...) stay keys but refuse to run.
            std::string message = not_available_message(name);
            function = [message](const RValue&, std::span<const RValue>) -> RValue {
                throw engine::PlatformError(message);
            };
        }
        // Unavailable names still get a method, so method_ref returns a function for every handle
        // in range.
        methods_.push_back(engine::make_method(std::move(function), {}, std::string(name)).method_ref());
        available_.push_back(available);
    }
}

int32_t FunctionIndex::handle_of(std::string_view name) const {
    // lower_bound gives the first key not less than name; any other key there means the name is
    // absent.
    const auto it = std::lower_bound(names_.begin(), names_.end(), name);
    if (it == names_.end() || *it != name) return -1;
    return static_cast<int32_t>(it - names_.begin());
}

RValue FunctionIndex::find_value(std::string_view name) const {
    const int32_t handle = handle_of(name);
    return handle < 0 ? RValue() : RValue(static_cast<double>(handle));
}

engine::MethodRef FunctionIndex::method_ref(int32_t handle) const {
    return handle >= 0 && static_cast<std::size_t>(handle) < methods_.size() ? methods_[handle] : nullptr;
}

bool FunctionIndex::is_available(int32_t handle) const {
    return handle >= 0 && static_cast<std::size_t>(handle) < available_.size() && available_[handle];
}

const FunctionIndex& ko_compiler_get_function_index() {
    // The outer static runs this lambda once, so the table is built and the resolver registered a
    // single time.
    static const FunctionIndex& index = [] () -> const FunctionIndex& {
        static const FunctionIndex table;
        // Numbers used as functions anywhere in the program reach the same table.
        engine::set_function_handle_resolver([](int32_t handle) { return table.method_ref(handle); });
        return table;
    }();
    return index;
}

}  // namespace qm
