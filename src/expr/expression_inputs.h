// The global variables configuration expressions can see: the nine inputs that the configuration wrapper
// writes before each evaluation, and names a test or tool exposes on purpose. Every other global of the
// program is invisible to expressions: reading one by name is "Variable X not set before reading it.", and
// through the global scope it reads as undefined.
#pragma once

#include <string>
#include <string_view>

#include "engine/globals.h"
#include "engine/rvalue.h"

namespace qm {

struct ExpressionInputs {
    double O = 0;             // openness
    double C = 0;             // conscientiousness
    double E = 0;             // extraversion
    double A = 0;             // agreeableness
    double N = 0;             // neuroticism
    double ENERGY_LEVEL = 0;  // energy divided by its maximum
    engine::RValue WEIGHT;    // the current action's weight, where a field has one; undefined otherwise
    engine::RValue TIME;      // the spent fraction of the trial, where a field has one
    engine::RValue DISTANCE;  // a candidate target's scaled distance, where a field has one
};

namespace detail {
// The nine slots in the order of ExpressionInputs, looked up on first use. Slots never move, so the pointers
// stay good.
inline engine::GlobalSlot* const* expression_input_slots() {
    static engine::GlobalSlot* const slots[9] = {
        &engine::global_slot("O"),      &engine::global_slot("C"),    &engine::global_slot("E"),
        &engine::global_slot("A"),      &engine::global_slot("N"),    &engine::global_slot("ENERGY_LEVEL"),
        &engine::global_slot("WEIGHT"), &engine::global_slot("TIME"), &engine::global_slot("DISTANCE")};
    return slots;
}

inline void write_expression_input(engine::GlobalSlot& slot, const engine::RValue& value) {
    if (value.is_real()) return slot.set_real(value.real_unchecked());
    // Writing undefined over undefined changes nothing; skipping it keeps the fields without a third input cheap.
    if (value.is_undefined() && slot.exists && slot.value.is_undefined()) return;
    slot.set(value);
}
}  // namespace detail

// Writes all nine globals, so an expression evaluated next sees them: reals in place, undefined over undefined
// skipped. The three optional inputs come by reference, so a caller that holds them passes no copies. Always
// inlined: a caller's traits then go straight from its registers to the slots.
[[gnu::always_inline]] inline void write_expression_inputs(double O, double C, double E, double A, double N,
                                                           double ENERGY_LEVEL, const engine::RValue& WEIGHT,
                                                           const engine::RValue& TIME,
                                                           const engine::RValue& DISTANCE) {
    engine::GlobalSlot* const* slots = detail::expression_input_slots();
    slots[0]->set_real(O);
    slots[1]->set_real(C);
    slots[2]->set_real(E);
    slots[3]->set_real(A);
    slots[4]->set_real(N);
    slots[5]->set_real(ENERGY_LEVEL);
    detail::write_expression_input(*slots[6], WEIGHT);
    detail::write_expression_input(*slots[7], TIME);
    detail::write_expression_input(*slots[8], DISTANCE);
}

[[gnu::always_inline]] inline void write_expression_inputs(const ExpressionInputs& in) {
    write_expression_inputs(in.O, in.C, in.E, in.A, in.N, in.ENERGY_LEVEL, in.WEIGHT, in.TIME, in.DISTANCE);
}

// Whether expressions may read the global of that name.
bool expression_global_visible(std::string_view name);
// Makes one more global readable by expressions. Expressions resolve a name on their first evaluation, so
// expose names before evaluating expressions that read them.
void expose_global_to_expressions(std::string_view name);

}  // namespace qm
