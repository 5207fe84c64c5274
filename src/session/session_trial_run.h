// One level of a session played as one trial and turned into the trial record that the session submits or keeps.
#pragma once

#include <memory>
#include <string>

#include "async/promise.h"
#include "random/rng.h"
#include "trial/personality_traits.h"

namespace qm {

// Loads the level file, draws the trial's seed from `rng` (exactly one draw), and runs the trial with the traits
// menu titled by "TraitMenu_Title" (TRIAL_NUMBER "<play_order>/<num_levels>"), starting from `preset_traits` or,
// without them, 0.5 on every trait. Fulfilled with the TrialData (as a struct value) once the trial has ended:
// the level's cell counts, the traits the trial was played with, and its result. A level that cannot be read, or
// any rejection of the trial run, rejects it.
PromiseRef _session_run_trial(const std::string& user_id, const std::string& level_filename, double play_order,
                              double num_levels, std::shared_ptr<PersonalityTraits> preset_traits, double total_score,
                              const std::shared_ptr<Rng>& rng);

}  // namespace qm
