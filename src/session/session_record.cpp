/*
 * Reads the fields of a trial record leniently. Each accessor walks two levels of struct fields.
 * It falls back to 0 or an empty text when a level is missing, is not a struct, or holds the wrong
 * kind of value, so a malformed record never throws here.
 */
#include "session/session_record.h"

namespace qm {

namespace {

const engine::RValue* field(const engine::RValue& record, const char* name) {
    return record.is_struct() ? record.struct_value().find(name) : nullptr;
}

// A nullptr from either step passes through, so callers test a single pointer.
const engine::RValue* nested(const engine::RValue& record, const char* outer, const char* inner) {
    const engine::RValue* part = field(record, outer);
    return part ? field(*part, inner) : nullptr;
}

double number_or_zero(const engine::RValue* value) { return value && value->is_numeric() ? value->to_real() : 0.0; }

}  // namespace

double session_record_score(const engine::RValue& trial) {
    return number_or_zero(nested(trial, "result", "trial_score"));
}

std::string session_record_result_type(const engine::RValue& trial) {
    const engine::RValue* type = nested(trial, "result", "type");
    return type && type->is_string() ? type->string_value() : std::string();
}

double session_record_play_order(const engine::RValue& trial) {
    return number_or_zero(nested(trial, "level_info", "play_order"));
}

// Both numbers are written with RValue's own text form, so 3 and 10 give "3/10".
std::string session_trial_number_text(double play_order, double num_levels) {
    return engine::RValue(play_order).to_string() + "/" + engine::RValue(num_levels).to_string();
}

// A fresh object on each call, so the caller may change it without touching the record.
std::shared_ptr<PersonalityTraits> session_record_traits(const engine::RValue& trial) {
    auto traits = std::make_shared<PersonalityTraits>();
    traits->openness = number_or_zero(nested(trial, "traits", "openness"));
    traits->conscientiousness = number_or_zero(nested(trial, "traits", "conscientiousness"));
    traits->extraversion = number_or_zero(nested(trial, "traits", "extraversion"));
    traits->agreeableness = number_or_zero(nested(trial, "traits", "agreeableness"));
    traits->neuroticism = number_or_zero(nested(trial, "traits", "neuroticism"));
    return traits;
}

}  // namespace qm
