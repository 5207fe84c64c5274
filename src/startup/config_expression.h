// A configuration field whose value is an expression over a human's traits and energy level. Calling it writes
// the nine expression variables (O, C, E, A, N, ENERGY_LEVEL, WEIGHT, TIME, DISTANCE) and runs the compiled
// expression, which reads them by name. The field's name decides which third argument it takes.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/rvalue.h"
#include "expr/gml_compiler.h"

namespace qm {

// Which variable a field's third argument fills; every other variable is written as undefined.
enum class ConfigWrapper { Plain, Weight, Time, Distance };

// "current_action_weight_modifier" takes a weight, "trial_score" a time, every "target_weight_" field a
// distance; the rest take only traits and energy level.
ConfigWrapper config_wrapper_for(std::string_view field_name);

// An expression that failed while it ran, or gave something other than a number where one was needed. The
// message names the field, so whoever stops on it can say which formula to fix.
class ConfigExpressionError : public std::runtime_error {
public:
    ConfigExpressionError(std::string field, const std::string& message);
    const std::string& field() const { return field_; }

private:
    std::string field_;
};

// The five trait values as the expression sees them.
struct ExpressionTraits {
    engine::RValue openness, conscientiousness, extraversion, agreeableness, neuroticism;

    // Any record with the five trait members (the humans' PersonalityTraits among them).
    template <class Traits>
    static ExpressionTraits of(const Traits& t) {
        return {engine::RValue(t.openness), engine::RValue(t.conscientiousness), engine::RValue(t.extraversion),
                engine::RValue(t.agreeableness), engine::RValue(t.neuroticism)};
    }
    // A struct value: its five fields, undefined where one is missing.
    static ExpressionTraits of(const engine::RValue& record);
};

// Writes the nine variables in their fixed order.
void write_config_inputs(const ExpressionTraits& traits, const engine::RValue& energy_level,
                         const engine::RValue& weight, const engine::RValue& time, const engine::RValue& distance);
// Writes the nine variables in their fixed order and returns what the expression returns, unchanged.
engine::RValue evaluate_config_expression(const std::function<engine::RValue()>& expression,
                                          const ExpressionTraits& traits, const engine::RValue& energy_level,
                                          const engine::RValue& weight, const engine::RValue& time,
                                          const engine::RValue& distance);

class ConfigExpression {
public:
    using Compiled = std::function<engine::RValue()>;

    ConfigExpression() = default;
    ConfigExpression(std::string field, Compiled expression);
    // A compiled expression; number() then takes its program over reals directly when it can answer.
    ConfigExpression(std::string field, CompiledExpression expression);

    const std::string& field() const { return field_; }
    ConfigWrapper wrapper() const { return wrapper_; }
    explicit operator bool() const { return static_cast<bool>(expression_); }

    // Called like the field: traits, energy level, and the field's third argument (weight, time or distance);
    // arguments the field does not take are ignored. Errors raised by the expression come out as
    // ConfigExpressionError naming the field.
    engine::RValue call(const ExpressionTraits& traits, const engine::RValue& energy_level = {},
                        const engine::RValue& third = {}) const;
    template <class Traits>
    engine::RValue operator()(const Traits& traits, const engine::RValue& energy_level = {},
                              const engine::RValue& third = {}) const {
        return call(as_traits(traits), energy_level, third);
    }
    // The result as a finite number (int64 and bool results convert); any other result, NaN and the infinities
    // included, is a ConfigExpressionError.
    template <class Traits>
    double number(const Traits& traits, const engine::RValue& energy_level = {},
                  const engine::RValue& third = {}) const {
        return number_of(as_traits(traits), energy_level, third);
    }
    double to_number(const engine::RValue& result) const;

private:
    template <class Traits>
    static ExpressionTraits as_traits(const Traits& traits) {
        if constexpr (std::is_same_v<Traits, ExpressionTraits>) return traits;
        else return ExpressionTraits::of(traits);
    }

    double number_of(const ExpressionTraits& traits, const engine::RValue& energy_level,
                     const engine::RValue& third) const;
    // Writes the nine variables as this field's wrapper does.
    void write_inputs(const ExpressionTraits& traits, const engine::RValue& energy_level,
                      const engine::RValue& third) const;
    // Runs the expression over the variables already written, errors framed with the field's name.
    engine::RValue evaluate() const;

    std::string field_;
    ConfigWrapper wrapper_ = ConfigWrapper::Plain;
    Compiled expression_;
    CompiledExpression compiled_;  // set when made from a compiled expression
};

}  // namespace qm
