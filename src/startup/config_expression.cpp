#include "startup/config_expression.h"

#include <exception>

#include "engine/globals.h"
#include "util/text_helpers.h"

namespace qm {

using engine::RValue;

ConfigWrapper config_wrapper_for(std::string_view field_name) {
    if (field_name == "current_action_weight_modifier") return ConfigWrapper::Weight;
    if (field_name == "trial_score") return ConfigWrapper::Time;
    if (string_starts_with(field_name, "target_weight_")) return ConfigWrapper::Distance;
    return ConfigWrapper::Plain;
}

ConfigExpressionError::ConfigExpressionError(std::string field, const std::string& message)
    : std::runtime_error("Configuration expression \"" + field + "\" failed: " + message),
      field_(std::move(field)) {}

ExpressionTraits ExpressionTraits::of(const RValue& record) {
    if (!record.is_struct()) return {};
    const engine::Struct& s = record.struct_value();
    return {s.get("openness"), s.get("conscientiousness"), s.get("extraversion"), s.get("agreeableness"),
            s.get("neuroticism")};
}

namespace {

// The variables' slots never move, so they are looked up once.
struct ExpressionVariables {
    engine::GlobalSlot& O = engine::global_slot("O");
    engine::GlobalSlot& C = engine::global_slot("C");
    engine::GlobalSlot& E = engine::global_slot("E");
    engine::GlobalSlot& A = engine::global_slot("A");
    engine::GlobalSlot& N = engine::global_slot("N");
    engine::GlobalSlot& ENERGY_LEVEL = engine::global_slot("ENERGY_LEVEL");
    engine::GlobalSlot& WEIGHT = engine::global_slot("WEIGHT");
    engine::GlobalSlot& TIME = engine::global_slot("TIME");
    engine::GlobalSlot& DISTANCE = engine::global_slot("DISTANCE");
};

ExpressionVariables& variables() {
    static ExpressionVariables vars;
    return vars;
}

}  // namespace

RValue evaluate_config_expression(const std::function<RValue()>& expression, const ExpressionTraits& traits,
                                  const RValue& energy_level, const RValue& weight, const RValue& time,
                                  const RValue& distance) {
    ExpressionVariables& v = variables();
    v.O.set(traits.openness);
    v.C.set(traits.conscientiousness);
    v.E.set(traits.extraversion);
    v.A.set(traits.agreeableness);
    v.N.set(traits.neuroticism);
    v.ENERGY_LEVEL.set(energy_level);
    v.WEIGHT.set(weight);
    v.TIME.set(time);
    v.DISTANCE.set(distance);
    return expression();
}

ConfigExpression::ConfigExpression(std::string field, Compiled expression)
    : field_(std::move(field)), wrapper_(config_wrapper_for(field_)), expression_(std::move(expression)) {}

RValue ConfigExpression::call(const ExpressionTraits& traits, const RValue& energy_level, const RValue& third) const {
    if (!expression_) throw ConfigExpressionError(field_, "the field holds no compiled expression.");
    static const RValue none;
    try {
        switch (wrapper_) {
        case ConfigWrapper::Weight:
            return evaluate_config_expression(expression_, traits, energy_level, third, none, none);
        case ConfigWrapper::Time:
            return evaluate_config_expression(expression_, traits, energy_level, none, third, none);
        case ConfigWrapper::Distance:
            return evaluate_config_expression(expression_, traits, energy_level, none, none, third);
        case ConfigWrapper::Plain:
            break;
        }
        return evaluate_config_expression(expression_, traits, energy_level, none, none, none);
    } catch (const ConfigExpressionError&) {
        throw;
    } catch (const std::exception& error) {
        throw ConfigExpressionError(field_, error.what());
    } catch (const std::string& error) {
        throw ConfigExpressionError(field_, error);
    } catch (const char* error) {
        throw ConfigExpressionError(field_, error);
    }
}

double ConfigExpression::to_number(const RValue& result) const {
    if (result.is_real()) return result.real_value();
    if (result.is_int64() || result.is_bool()) return result.to_real();
    throw ConfigExpressionError(field_, "it gave " + std::string(result.type_name()) + " (" + result.to_string() +
                                            ") where a number is needed.");
}

}  // namespace qm
