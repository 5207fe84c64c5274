// How a trial ended: the record the trial makes when it ends, the two result types, and the one-time
// initialiser of the trials.
#pragma once

#include <string>

#include "engine/rvalue.h"

namespace qm {

inline constexpr const char* TRES_SURVIVED = "survived";
inline constexpr const char* TRES_PERISHED = "perished";

struct TrialResult {
    std::string type;             // TRES_SURVIVED or TRES_PERISHED
    double time_left = 0;         // ticks left: max_ticks - ticks run
    double num_monsters_remaining = 0;
    double num_food_remaining = 0;
    double num_humans_remaining = 0;  // the player's human included
    double energy_remaining = 0;      // the player's energy, 0 when it perished
    double trial_score = 0;
};

// The record as a struct value, fields in constructor order (constructor name "TrialResult").
engine::RValue trial_result_to_value(const TrialResult& result);
// Back from such a struct value; a missing field reads as 0 (or "" for the type).
TrialResult trial_result_from_value(const engine::RValue& value);

// Sets Trial to none. Start-up calls it once; a second call is reported and does the same again.
void initialize_trials();

}  // namespace qm
