// A session of trials without the server: every level of the list in order, the records kept in memory and
// offered for saving as a CSV file in the end-of-session menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "async/promise.h"
#include "random/rng.h"

namespace qm {

// Builds the whole chain at once; the first trial starts on a later Step. Per level: the trial (traits menu from
// 0.5 on every trait, the total so far in its HUD), keeping its record and adding its score, closing the traits
// menus, and the result popup when the configuration asks for it (its answer is not looked at). Then the end
// menu with the total and the records. Each record is on the disk from the end of its trial until the participant
// saves it (unsaved_session_results.h), so that a closed window or an ended program keeps it in the local results
// file. An error anywhere stops the session: its reason is logged, the records kept so far are written to the
// local results file and the participant is told where. The promise is fulfilled (with undefined) in both cases
// and never rejected.
PromiseRef local_session_start(const std::string& user_id, const std::vector<std::string>& level_filenames,
                               std::shared_ptr<Rng> rng);

}  // namespace qm
