// The trial runner: plays one trial for a session (or the developer menu) and hands back its result.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "async/promise.h"
#include "trial/personality_traits.h"

namespace qm {

struct Level;

// Destroys the current trial, goes to (or restarts) the trial room and there creates and initialises a trial on
// the level and seed, at the configured game speed, showing `total_score_before_this_trial` in its HUD. With a
// menu header the participant then sets `traits` (edited in place) in the personality-traits menu and presses
// Play; without one the trial starts at once, in the same Step. The promise is fulfilled with the TrialResult (as
// a struct value) in the Step after the one that made it, and rejected with the text of an error raised while
// the trial is set up (no level, no configuration). A trial destroyed before it ends leaves it pending.
PromiseRef trial_run(std::shared_ptr<const Level> level, double seed, std::shared_ptr<PersonalityTraits> traits,
                     std::optional<std::string> trait_menu_header, double total_score_before_this_trial);

}  // namespace qm
