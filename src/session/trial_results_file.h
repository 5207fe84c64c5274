// Saving a session's trial records as a CSV file the participant chooses.
#pragma once

#include <vector>

#include "engine/rvalue.h"

namespace qm {

// Asks for a file name ("*.csv", "trials.csv" by default) and writes the header row, then one row per record in
// order, then confirms the file's full path in a message box. False when the dialog was cancelled (nothing is written) or the chosen file cannot be opened, which is
// logged as an error naming the file so that the participant knows the results were not saved.
bool save_trial_results_as_csv(const std::vector<engine::RValue>& trials);

}  // namespace qm
