// The global variables of the game, by name. A variable exists once it has been set, even to undefined, which
// is not the same as never having been set. Each name has one slot whose address never changes, so compiled
// code may keep a reference to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/rvalue.h"

namespace engine {

struct GlobalSlot {
    RValue value;
    bool exists = false;

    void set(RValue v) {
        value = std::move(v);
        exists = true;
    }
    // The same as set(RValue(v)); a slot that already exists and holds a real only has its number stored.
    void set_real(double v) noexcept {
        if (!exists) [[unlikely]] exists = true;  // tested, not stored: hot writes then store the number alone
        value.assign_real(v);
    }
    // Binds the slot's number by address, for a caller that changes one input between many evaluations: the slot
    // exists and holds a real from here (its number kept when it held one, else 0), and stores through the
    // returned address are plain writes of that number. The address reads nothing once a value of another kind is
    // written to the slot; bind again after that.
    double* bind_real() noexcept {
        exists = true;
        value.assign_real(value.is_real() ? value.real_unchecked() : 0.0);
        return value.real_address();
    }
};

// The slot of that name, made (not existing, holding undefined) when new. The reference stays valid for the
// whole run.
GlobalSlot& global_slot(std::string_view name);
// The slot of that name or nullptr; never makes one.
GlobalSlot* global_slot_find(std::string_view name);

bool variable_global_exists(std::string_view name);
// Undefined when the variable does not exist.
RValue variable_global_get(std::string_view name);
void variable_global_set(std::string_view name, RValue value);
// Names of the existing variables, sorted.
std::vector<std::string> variable_global_get_names();

}  // namespace engine
