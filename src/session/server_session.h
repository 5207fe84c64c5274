// A session of trials against the research server. The server's list of submitted levels decides which level
// comes next, so a session broken off resumes, in a later run too, at the first level the server has not got.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "async/promise.h"
#include "random/rng.h"
#include "trial/personality_traits.h"

namespace qm {

// One pass: asks the server for the user's submitted levels ("Loading..."), plays the first level of the list
// (names compared with "/" separators) that is not among them, closes the traits menus, shows the result popup
// when the configuration asks for it, submits the record ("Submitting...") and starts the next pass with the
// trial's score added to the total. With every level submitted it opens the end-of-session menu.
// The promise follows the whole session: fulfilled once the end menu is open, once no list of submitted levels
// arrived (error "Failed to get user data."), or once a refused submission has been kept in the local results
// file, reported and the program told to end; rejected with the text of any error raised on the way. A rerun
// asked for in the result popup submits nothing and plays the same level again with the traits just played,
// with the total unchanged.
PromiseRef server_session_start(const std::string& user_id, const std::vector<std::string>& level_filenames,
                                double total_score, std::shared_ptr<Rng> rng,
                                std::shared_ptr<PersonalityTraits> preset_traits = nullptr);

}  // namespace qm
