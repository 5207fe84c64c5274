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

// Writes all nine globals (through slots looked up once), so an expression evaluated next sees them.
void write_expression_inputs(const ExpressionInputs& inputs);

// Whether expressions may read the global of that name.
bool expression_global_visible(std::string_view name);
// Makes one more global readable by expressions. Expressions resolve a name on their first evaluation, so
// expose names before evaluating expressions that read them.
void expose_global_to_expressions(std::string_view name);

}  // namespace qm
