#include "session/server_session.h"

#include <algorithm>
#include <utility>

#include "menus/personality_traits_via_menu.h"
#include "session/kept_trial_results.h"
#include "session/obj_api.h"
#include "session/session_end_menu.h"
#include "session/session_record.h"
#include "session/session_trial_result_menu.h"
#include "session/session_trial_run.h"
#include "session/submitted_levels_score.h"
#include "session/unsaved_session_results.h"
#include "startup/game_configurations.h"
#include "startup/startup_services.h"
#include "startup/loading_status.h"

namespace qm {

namespace {

void status_set(const char* text) {
    if (LoadingStatus && LoadingStatus->exists()) LoadingStatus->set(text);
}
void status_clear() {
    if (LoadingStatus && LoadingStatus->exists()) LoadingStatus->clear();
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The server's reply as normalised names; nothing when no list of names arrived. A list holding anything but
// names is not read in part: a level it fails to name would be played and submitted a second time.
std::optional<std::vector<std::string>> submitted_names(const engine::RValue& reply) {
    if (!reply.is_array()) return std::nullopt;
    std::vector<std::string> names;
    for (const engine::RValue& entry : reply.array_value()) {
        if (!entry.is_string()) return std::nullopt;
        names.push_back(_string_replace_backslashes_with_forward_slashes(entry.string_value()));
    }
    return names;
}

// What the continuations of one pass that plays a level share.
struct ServerStep {
    std::string user_id;
    std::vector<std::string> level_filenames;
    std::shared_ptr<Rng> rng;
    double total_score = 0;
    engine::RValue trial;  // the pass's record once the trial has ended
    // The record on the disk from the end of the trial until the server has accepted it, as a local session keeps
    // its records until they are saved: however the program ends before, the record reaches the local results file.
    std::shared_ptr<UnsavedSessionResults> unsent;
};

PromiseResult after_submission(const std::shared_ptr<ServerStep>& step, const engine::RValue& outcome_value) {
    status_clear();
    const ApiOutcome outcome = ApiOutcome::from_value(outcome_value);
    if (outcome.value.truthy()) {
        step->unsent->discard();
        return server_session_start(step->user_id, step->level_filenames, step->total_score + session_record_score(step->trial),
                                    step->rng);
    }
    // The record is kept in the local results file before the program ends; the log says what the box says.
    end_run_with_failure("Failed to submit trial data: " + outcome.failure + ".\n" +
                         kept_trial_results_notice(step->unsent->keep()));
    return {};
}

PromiseResult after_result(const std::shared_ptr<ServerStep>& step, const engine::RValue& submit) {
    if (submit.truthy()) {
        status_set("Submitting...");
        return API->trial_submit_with_outcome(step->trial)->and_then(
            [step](const engine::RValue& outcome) { return after_submission(step, outcome); });
    }
    // A rerun: nothing is sent, the record is given up, and the unsubmitted score does not count towards the total.
    step->unsent->discard();
    return server_session_start(step->user_id, step->level_filenames, step->total_score, step->rng,
                                session_record_traits(step->trial));
}

}  // namespace

PromiseRef server_session_start(const std::string& user_id, const std::vector<std::string>& level_filenames,
                                double total_score, std::shared_ptr<Rng> rng,
                                std::shared_ptr<PersonalityTraits> preset_traits) {
    std::vector<std::string> levels;
    levels.reserve(level_filenames.size());
    for (const std::string& name : level_filenames) levels.push_back(_string_replace_backslashes_with_forward_slashes(name));

    status_set("Loading...");
    return API->user_get_submitted_levels_with_outcome(user_id)->and_then(
        [user_id, levels, total_score, rng, preset_traits](const engine::RValue& outcome_value) -> PromiseResult {
            status_clear();
            const ApiOutcome outcome = ApiOutcome::from_value(outcome_value);
            std::optional<std::vector<std::string>> submitted;
            if (outcome.failure.empty()) submitted = submitted_names(outcome.value);
            if (!submitted) {
                // Without the list no level can be chosen: the session, and with it the program, ends.
                end_run_with_failure("Failed to get user data: " +
                                     (outcome.failure.empty()
                                          ? "the server's list of submitted levels is not a list of level names"
                                          : outcome.failure) +
                                     ".");
                return {};
            }
            // Submissions of levels outside this session's list count for nothing; duplicates count twice.
            std::erase_if(*submitted, [&](const std::string& name) { return !contains(levels, name); });
            const auto next = std::find_if(levels.begin(), levels.end(),
                                           [&](const std::string& name) { return !contains(*submitted, name); });
            if (next == levels.end()) {
                session_show_end_menu(user_id, total_score, std::nullopt);
                return {};
            }
            auto step = std::make_shared<ServerStep>(ServerStep{user_id, levels, rng, total_score, {}, nullptr});
            const double play_order = static_cast<double>(submitted->size()) + 1;
            return _session_run_trial(user_id, *next, play_order, static_cast<double>(levels.size()), preset_traits,
                                      total_score, rng)
                ->and_then([step](const engine::RValue& trial) -> PromiseResult {
                    step->trial = trial;
                    step->unsent = std::make_shared<UnsavedSessionResults>();
                    step->unsent->add(trial);
                    return wait_close_all_personality_traits_menus();
                })
                ->and_then([step](const engine::RValue&) -> PromiseResult {
                    if (Configs && Configs->show_trial_result_menu)
                        return session_show_trial_result_menu(step->trial, static_cast<double>(step->level_filenames.size()));
                    return engine::RValue(true);
                })
                ->and_then([step](const engine::RValue& submit) { return after_result(step, submit); });
        });
}

}  // namespace qm
