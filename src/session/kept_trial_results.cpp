/*
 * Appends trial rows as CSV to one file in the per-user write area, with the header row written
 * only when the file is absent or empty. keep_trial_results turns records into rows and passes
 * them to keep_trial_result_rows. That function resolves the path and calls
 * append_trial_result_rows, and the path or nullopt it returns is what kept_trial_results_notice
 * turns into its sentence.
 */
#include "session/kept_trial_results.h"

#include "engine/files.h"
#include "engine/paths.h"
#include "startup/startup_services.h"
#include "trial/trial_data.h"

namespace qm {

namespace {

constexpr const char* kFileName = "kept_trial_results.csv";

}  // namespace

std::string kept_trial_results_path() { return engine::resolve_write_path(kFileName); }

std::optional<std::string> keep_trial_results(const std::vector<engine::RValue>& records) {
    std::string rows;
    // With no records, rows stays empty, yet a new file still gets its header row.
    for (const engine::RValue& record : records) rows += trial_data_as_csv(record);
    return keep_trial_result_rows(rows);
}

bool append_trial_result_rows(const std::string& path, const std::string& new_rows) {
    std::string rows;
    const std::optional<std::string> existing = engine::file_read_all(path);
    // A file that cannot be read counts as new here, so the header goes in front of the rows.
    if (!existing || existing->empty()) rows += trial_data_as_csv_headers();
    rows += new_rows;
    try {
        engine::file_append_all(path, rows);
    } catch (const engine::FileError& error) {
        // The rows go to the log instead, so that they can still be recovered from there.
        startup_log_error("The trial results could not be written to \"" + path + "\" (" + error.what() +
                          "). The rows are:\n" + rows);
        // The caller learns of the failure only through this false and the log entry.
        return false;
    }
    return true;
}

std::optional<std::string> keep_trial_result_rows(const std::string& rows) {
    const std::string path = kept_trial_results_path();
    if (!append_trial_result_rows(path, rows)) return std::nullopt;
    return path;
}

std::string kept_trial_results_notice(const std::optional<std::string>& path) {
    if (path) return "The trial results were kept in \"" + *path + "\".";
    return "The trial results could not be written to a file; they are in the log.";
}

}  // namespace qm
