/*
 * Turns a configuration field into a callable formula. The field's name picks which of WEIGHT,
 * TIME or DISTANCE takes the third argument. The nine expression variables are written into engine
 * globals, and then the stored expression runs and reads them by name. call and number_of follow
 * the same order: check that an expression is present, write the inputs, then run. number_of first
 * tries the compiled program over reals and falls back to the general run when that cannot answer.
 * Whatever the expression throws comes out as a ConfigExpressionError naming the field.
 */
#include "startup/config_expression.h"

#include <cmath>
#include <exception>
#include <new>

#include "engine/globals.h"
#include "expr/expression_inputs.h"
#include "util/text_helpers.h"

namespace qm {

using engine::RValue;

// Exact names are checked before the prefix. For example, "target_weight_food" gives Distance, and
// any name matching none of the three gives Plain.
ConfigWrapper config_wrapper_for(std::string_view field_name) {
    if (field_name == "current_action_weight_modifier") return ConfigWrapper::Weight;
    if (field_name == "trial_score") return ConfigWrapper::Time;
    if (string_starts_with(field_name, "target_weight_")) return ConfigWrapper::Distance;
    return ConfigWrapper::Plain;
}

// The base class is built before field_, so `field` is still intact when the message is made and
// is only moved afterwards.
ConfigExpressionError::ConfigExpressionError(std::string field, const std::string& message)
    : std::runtime_error("Configuration expression \"" + field + "\" failed: " + message),
      field_(std::move(field)) {}

// A value that is not a struct gives five default RValues, the same as a struct that lacks every
// trait.
ExpressionTraits ExpressionTraits::of(const RValue& record) {
    if (!record.is_struct()) return {};
    const engine::Struct& s = record.struct_value();
    return {s.get("openness"), s.get("conscientiousness"), s.get("extraversion"), s.get("agreeableness"),
            s.get("neuroticism")};
}

namespace {

// The nine variables written one by one, for calls whose traits or energy level are not all numbers (a
// left-out energy level is undefined while the expression runs).
void write_inputs_as_values(const ExpressionTraits& traits, const RValue& energy_level, const RValue& weight,
                            const RValue& time, const RValue& distance) {
    // Looked up once, on the first call, and reused after that. The order must match `values`
    // below index for index, because the loop pairs them by position.
    static engine::GlobalSlot* const slots[] = {
        &engine::global_slot("O"), &engine::global_slot("C"),     &engine::global_slot("E"),
        &engine::global_slot("A"), &engine::global_slot("N"),     &engine::global_slot("ENERGY_LEVEL"),
        &engine::global_slot("WEIGHT"), &engine::global_slot("TIME"), &engine::global_slot("DISTANCE")};
    const RValue* values[] = {&traits.openness,  &traits.conscientiousness, &traits.extraversion,
                              &traits.agreeableness, &traits.neuroticism, &energy_level, &weight, &time, &distance};
    for (std::size_t i = 0; i < 9; ++i) slots[i]->set(*values[i]);
}

}  // namespace

void write_config_inputs(const ExpressionTraits& traits, const RValue& energy_level, const RValue& weight,
                         const RValue& time, const RValue& distance) {
    // The real-number path is taken only when all five traits and the energy level are reals. An
    // energy level left out is undefined, so such a call goes through the value path.
    if (traits.openness.is_real() && traits.conscientiousness.is_real() && traits.extraversion.is_real() &&
        traits.agreeableness.is_real() && traits.neuroticism.is_real() && energy_level.is_real()) {
        write_expression_inputs(traits.openness.real_unchecked(), traits.conscientiousness.real_unchecked(),
                                traits.extraversion.real_unchecked(), traits.agreeableness.real_unchecked(),
                                traits.neuroticism.real_unchecked(), energy_level.real_unchecked(), weight, time,
                                distance);
    } else {
        write_inputs_as_values(traits, energy_level, weight, time, distance);
    }
}

// Unlike ConfigExpression::call, this does not frame errors: whatever the expression throws passes
// through unchanged.
RValue evaluate_config_expression(const std::function<RValue()>& expression, const ExpressionTraits& traits,
                                  const RValue& energy_level, const RValue& weight, const RValue& time,
                                  const RValue& distance) {
    write_config_inputs(traits, energy_level, weight, time, distance);
    return expression();
}

// wrapper_ reads field_, not the moved-from `field`. This works because field_ is declared, and so
// initialised, before wrapper_.
ConfigExpression::ConfigExpression(std::string field, Compiled expression)
    : field_(std::move(field)), wrapper_(config_wrapper_for(field_)), expression_(std::move(expression)) {}

// expression_ is built from `expression` before compiled_ moves it away; this relies on
// expression_ being declared before compiled_.
ConfigExpression::ConfigExpression(std::string field, CompiledExpression expression)
    : field_(std::move(field)), wrapper_(config_wrapper_for(field_)), expression_(expression),
      compiled_(std::move(expression)) {}

void ConfigExpression::write_inputs(const ExpressionTraits& traits, const RValue& energy_level,
                                    const RValue& third) const {
    // A default RValue, so every variable the field does not take is written as undefined.
    static const RValue none;
    // For example, a Weight field writes `third` to WEIGHT and leaves TIME and DISTANCE undefined;
    // a Plain field ignores `third` entirely.
    switch (wrapper_) {
    case ConfigWrapper::Weight: return write_config_inputs(traits, energy_level, third, none, none);
    case ConfigWrapper::Time: return write_config_inputs(traits, energy_level, none, third, none);
    case ConfigWrapper::Distance: return write_config_inputs(traits, energy_level, none, none, third);
    case ConfigWrapper::Plain: break;
    }
    write_config_inputs(traits, energy_level, none, none, none);
}

RValue ConfigExpression::evaluate() const {
    // An existing ConfigExpressionError keeps its own field. bad_alloc is caught before
    // std::exception because it derives from it. Thrown strings are framed too, and any other
    // thrown type passes through unwrapped.
    try {
        return expression_();
    } catch (const ConfigExpressionError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw ConfigExpressionError(field_, "it needs more memory than there is (a value it makes, such as a string, "
                                            "is too large).");
    } catch (const std::exception& error) {
        throw ConfigExpressionError(field_, error.what());
    } catch (const std::string& error) {
        throw ConfigExpressionError(field_, error);
    } catch (const char* error) {
        throw ConfigExpressionError(field_, error);
    }
}

RValue ConfigExpression::call(const ExpressionTraits& traits, const RValue& energy_level, const RValue& third) const {
    if (!expression_) throw ConfigExpressionError(field_, "the field holds no compiled expression.");
    write_inputs(traits, energy_level, third);
    return evaluate();
}

double ConfigExpression::number_of(const ExpressionTraits& traits, const RValue& energy_level,
                                   const RValue& third) const {
    if (!expression_) throw ConfigExpressionError(field_, "the field holds no compiled expression.");
    write_inputs(traits, energy_level, third);
    // The program over reals gives the number without a value in between; when it cannot answer, the
    // expression runs as a call does, with its errors.
    if (compiled_) {
        // When the program cannot answer, control falls through to evaluate(), which reruns the
        // expression over the variables already written.
        if (const RealProgram::Result result = compiled_.eval_real(); result.ok) [[likely]] {
            if (std::isfinite(result.value)) [[likely]] return result.value;
            return to_number(RValue(result.value));  // raises the error naming the field
        }
    }
    return to_number(evaluate());
}

// Reals are taken as they are, and int64 and bool values are converted with to_real. Strings,
// undefined and every other type throw with their type name and text.
double ConfigExpression::to_number(const RValue& result) const {
    double number = 0;
    if (result.is_real()) {
        number = result.real_value();
    } else if (result.is_int64() || result.is_bool()) {
        number = result.to_real();
    } else {
        throw ConfigExpressionError(field_, "it gave " + std::string(result.type_name()) + " (" +
                                                result.to_string() + ") where a number is needed.");
    }
    // A NaN or infinite speed, weight or range would spread through positions and scores without a word.
    if (!std::isfinite(number))
        throw ConfigExpressionError(field_, "it gave " + result.to_string() + " where a finite number is needed.");
    return number;
}

}  // namespace qm
