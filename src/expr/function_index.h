// The built-in function index: the 1,170 names an expression can call by name. A name's value is its numeric
// function handle (a real), which the call of a function value turns back into the function. Pure functions
// work as the platform defines them; every name with an effect outside the expression holds a function that
// raises "<name> is not available in configuration expressions.".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/rvalue.h"
#include "expr/builtin_functions.h"

namespace qm {

class FunctionIndex {
public:
    // The handle of a key as a value (a real), or undefined when the name is not a key.
    engine::RValue find_value(std::string_view name) const;
    // The handle of a key, or -1.
    int32_t handle_of(std::string_view name) const;
    // The function behind a handle; nullptr outside the table.
    const engine::Method* method(int32_t handle) const {
        return handle >= 0 && static_cast<std::size_t>(handle) < methods_.size() ? methods_[handle].get() : nullptr;
    }
    engine::MethodRef method_ref(int32_t handle) const;

    std::size_t size() const { return names_.size(); }
    // Every key, sorted; handle i is names()[i].
    const std::vector<std::string_view>& names() const { return names_; }
    // False for the names whose entry raises the "not available" error.
    bool is_available(int32_t handle) const;
    // The plain-number form of a function whose arguments are all numbers; nullptr for the others.
    const NumericBuiltin* numeric(int32_t handle) const {
        return handle >= 0 && static_cast<std::size_t>(handle) < numeric_.size() && numeric_[handle].function
                   ? &numeric_[handle]
                   : nullptr;
    }

private:
    friend const FunctionIndex& ko_compiler_get_function_index();
    FunctionIndex();

    std::vector<std::string_view> names_;
    std::vector<engine::MethodRef> methods_;
    std::vector<bool> available_;
    std::vector<NumericBuiltin> numeric_;
};

// The index, built on first use and kept for the rest of the run; it also registers itself as the resolver
// of numeric function handles.
const FunctionIndex& ko_compiler_get_function_index();

// "<name> is not available in configuration expressions."
std::string not_available_message(std::string_view name);

}  // namespace qm
