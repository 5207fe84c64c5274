// Reading the fields of a trial record (a TrialData struct value) that the sessions act on.
#pragma once

#include <memory>
#include <string>

#include "engine/rvalue.h"
#include "trial/personality_traits.h"

namespace qm {

// result.trial_score; 0 when the record holds no number there.
double session_record_score(const engine::RValue& trial);
// result.type; "" when the record holds no text there.
std::string session_record_result_type(const engine::RValue& trial);
// level_info.play_order; 0 when the record holds no number there.
double session_record_play_order(const engine::RValue& trial);
// The trial number as the menus show it: "3/10" for the third trial of ten.
std::string session_trial_number_text(double play_order, double num_levels);
// A new traits record with the record's five trait values (0 for one it lacks).
std::shared_ptr<PersonalityTraits> session_record_traits(const engine::RValue& trial);

}  // namespace qm
