#include "session/trial_results_file.h"

#include "engine/dialogs.h"
#include "engine/files.h"
#include "engine/paths.h"
#include "trial/trial_data.h"
#include "util/logger.h"

namespace qm {

bool save_trial_results_as_csv(const std::vector<engine::RValue>& trials) {
    const std::string chosen = engine::get_save_filename_ext("*.csv", "trials.csv", "", "");
    if (chosen.empty()) return false;  // cancelled
    // A name from the dialog is the user's own path, relative to the working directory.
    const std::string path = engine::user_given_path(chosen);
    const int file = engine::file_text_open_write(path);
    if (file < 0) {
        log_error("The results could not be saved: \"" + path + "\" cannot be opened for writing.");
        return false;
    }
    engine::file_text_write_string(file, trial_data_as_csv_headers());
    for (const engine::RValue& record : trials) engine::file_text_write_string(file, trial_data_as_csv(record));
    engine::file_text_close(file);
    // The participant (or the study's staff) needs to know where the file went: the dialog's name may be relative.
    engine::show_message("The results were saved to \"" + path + "\".");
    return true;
}

}  // namespace qm
