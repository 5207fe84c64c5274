#include "expr/expression_inputs.h"

#include <set>
#include <string>

namespace qm {

namespace {

constexpr std::string_view kInputNames[] = {"O", "C", "E", "A", "N", "ENERGY_LEVEL", "WEIGHT", "TIME", "DISTANCE"};

std::set<std::string, std::less<>>& visible_names() {
    static std::set<std::string, std::less<>> names(std::begin(kInputNames), std::end(kInputNames));
    return names;
}

inline void write_real(engine::GlobalSlot& slot, double value) {
    slot.value = value;
    slot.exists = true;
}

// Writing undefined over undefined changes nothing; skipping it keeps the wrapper cheap for the fields
// that have no third input.
inline void write_value(engine::GlobalSlot& slot, const engine::RValue& value) {
    if (value.is_real()) return write_real(slot, value.real_unchecked());
    if (slot.exists && slot.value.is_undefined() && value.is_undefined()) return;
    slot.set(value);
}

}  // namespace

void write_expression_inputs(const ExpressionInputs& inputs) {
    static engine::GlobalSlot* const slots[] = {
        &engine::global_slot("O"), &engine::global_slot("C"),     &engine::global_slot("E"),
        &engine::global_slot("A"), &engine::global_slot("N"),     &engine::global_slot("ENERGY_LEVEL"),
        &engine::global_slot("WEIGHT"), &engine::global_slot("TIME"), &engine::global_slot("DISTANCE")};
    write_real(*slots[0], inputs.O);
    write_real(*slots[1], inputs.C);
    write_real(*slots[2], inputs.E);
    write_real(*slots[3], inputs.A);
    write_real(*slots[4], inputs.N);
    write_real(*slots[5], inputs.ENERGY_LEVEL);
    write_value(*slots[6], inputs.WEIGHT);
    write_value(*slots[7], inputs.TIME);
    write_value(*slots[8], inputs.DISTANCE);
}

bool expression_global_visible(std::string_view name) { return visible_names().contains(name); }

void expose_global_to_expressions(std::string_view name) { visible_names().emplace(name); }

}  // namespace qm
