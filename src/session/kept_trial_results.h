// The local results file: where trial records that would otherwise be lost are kept (a submission the server
// refused, the records of a session stopped by an error). Rows are appended and reach the disk before the call
// returns; a new file starts with the header row.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/rvalue.h"

namespace qm {

// The file's full path, inside the per-user data area.
std::string kept_trial_results_path();

// Appends one row per record (the header row first when the file is new or empty). The full path on success;
// nullopt, with an error logged, when the file cannot be written.
std::optional<std::string> keep_trial_results(const std::vector<engine::RValue>& records);
// The same for rows already in the file's form (without the header row).
std::optional<std::string> keep_trial_result_rows(const std::string& rows);

// Appends rows in the file's form to the results file at `path`, the header row first when the file is new or
// empty. False, with the error and the rows logged (so that they can still be recovered), when it cannot be written.
bool append_trial_result_rows(const std::string& path, const std::string& rows);

// The sentence that tells the participant where the records are: "The trial results were kept in \"<path>\"."
// or, when they could not be written, that they are in the log.
std::string kept_trial_results_notice(const std::optional<std::string>& path);

}  // namespace qm
