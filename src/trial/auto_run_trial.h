// One headless trial of an auto-run: the level read from its file, played to its end inside one call at
// negative game speed, and turned into its trial record.
#pragma once

#include <memory>
#include <string>

#include "async/promise.h"
#include "trial/personality_traits.h"
#include "trial/trial_data.h"

namespace qm {

struct Level;

// Destroys the previous trial, goes to (or restarts) the trial room, and there plays the level. The promise is
// fulfilled with the run's record as a struct value (trial_data_to_value), or rejected with the text of any error
// raised while the trial is set up, played or recorded (a level file that cannot be read among them).
PromiseRef auto_run_trial(const std::string& level_filename, double play_order,
                          std::shared_ptr<PersonalityTraits> traits, double seed,
                          double total_score_before_this_trial);

// The record of a played auto-run trial: empty user id, the configuration's version, this build's version, the
// seed, the level's cell counts, the traits and the result.
TrialData auto_run_trial_data(const std::string& level_filename, double play_order, const PersonalityTraits& traits,
                              double seed, const TrialResult& result, const Level& level);

}  // namespace qm
