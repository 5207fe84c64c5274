// Level names as the server stores them, and the user's total score over a chosen set of levels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "async/promise.h"

namespace qm {

// A copy with every backslash turned into "/": names written either way compare equal afterwards.
std::string _string_replace_backslashes_with_forward_slashes(std::string_view name);

// Asks the server client API for the user's submitted trials and adds up the trial_score of those whose level
// (level_info.filename) is one of level_names, both sides normalised as above and compared exactly. Every
// matching trial counts once; a result without trial_score is passed over and a null score adds 0. Resolves 0,
// after the warning "Failed to get user submitted trials!", when the server gives no usable answer.
PromiseRef user_get_total_score_of_levels(std::string_view user_id, const std::vector<std::string>& level_names);

}  // namespace qm
