#include "session/unsaved_session_results.h"

#include <cstdlib>
#include <vector>

#include "engine/environment.h"
#include "engine/files.h"
#include "engine/paths.h"
#include "session/kept_trial_results.h"
#include "startup/startup_services.h"
#include "trial/trial_data.h"
#include "util/text_helpers.h"

namespace qm {

namespace {

constexpr const char* kFolder = "unsaved_session_results";
// Left for the next start, which then says where the rows went.
constexpr const char* kNoticeFile = "unsaved_session_results/kept.notice";

std::string folder_path() { return engine::resolve_write_path(kFolder); }

// Files are named "<process id>_<number>.csv": a file whose process is still running belongs to that program.
int owner_process(const std::string& file_name) {
    return std::atoi(file_name.substr(0, file_name.find('_')).c_str());
}

// The rows of a session file, without its header row.
std::string rows_of(const std::string& text) {
    const std::string header = trial_data_as_csv_headers();
    return string_starts_with(text, header) ? text.substr(header.size()) : text;
}

// Moves one file's rows into the local results file and deletes it. False when the rows could not be moved; the
// file then stays for a later try.
bool move_rows(const std::string& path, std::optional<std::string>* kept_in = nullptr) {
    const std::optional<std::string> text = engine::file_read_all(path);
    if (!text) return false;
    const std::string rows = rows_of(*text);
    if (!rows.empty()) {
        const std::optional<std::string> kept = keep_trial_result_rows(rows);
        if (!kept) return false;
        if (kept_in) *kept_in = kept;
    }
    engine::file_delete(path);
    return true;
}

}  // namespace

UnsavedSessionResults::UnsavedSessionResults() {
    static int sessions = 0;
    path_ = folder_path() + "/" + std::to_string(engine::process_id()) + "_" + std::to_string(++sessions) + ".csv";
}

void UnsavedSessionResults::add(const engine::RValue& record) {
    append_trial_result_rows(path_, trial_data_as_csv(record));
}

void UnsavedSessionResults::discard() { engine::file_delete(path_); }

std::optional<std::string> UnsavedSessionResults::keep() {
    std::optional<std::string> kept;
    if (!engine::file_exists(path_) || !move_rows(path_, &kept)) return std::nullopt;
    return kept;
}

void keep_unsaved_session_results() {
    const std::string folder = folder_path();
    if (!engine::directory_exists(folder)) return;
    std::vector<std::string> names;
    for (std::string name = engine::file_find_first(folder + "/*.csv", 0); !name.empty();
         name = engine::file_find_next())
        names.push_back(name);
    engine::file_find_close();

    const int self = engine::process_id();
    bool moved = false;
    for (const std::string& name : names) {
        const int owner = owner_process(name);
        if (owner != self && engine::process_is_running(owner)) continue;  // another program's session
        std::optional<std::string> kept;
        if (move_rows(folder + "/" + name, &kept) && kept) moved = true;
    }
    if (!moved) return;
    try {
        engine::file_write_all(kNoticeFile, kept_trial_results_path());
    } catch (const engine::FileError& error) {
        startup_log_error(std::string("The note for the next start could not be written: ") + error.what());
    }
}

std::optional<std::string> kept_session_results_notice() {
    const std::optional<std::string> kept_in = engine::file_read_all(engine::resolve_write_path(kNoticeFile));
    if (!kept_in) return std::nullopt;
    return "Trial results of a session that ended before they were saved were kept in \"" +
           (kept_in->empty() ? kept_trial_results_path() : *kept_in) + "\".";
}

std::optional<std::string> take_kept_session_results_notice() {
    std::optional<std::string> notice = kept_session_results_notice();
    if (notice) engine::file_delete(kNoticeFile);
    return notice;
}

}  // namespace qm
