/*
 * Runs a session without the server as one promise chain built up front. It appends four steps per
 * level in order, then the end menu and a single catch. A shared LocalSession holds the running
 * score, the records and the unsaved-results store. Each LocalLevel holds its file name, index,
 * record and a pointer back to the session. Because of that pointer, every step reads the session
 * as earlier levels left it, not as it was when the chain was built.
 */
#include "session/local_session.h"

#include <utility>

#include "menus/personality_traits_via_menu.h"
#include "session/kept_trial_results.h"
#include "session/session_end_menu.h"
#include "session/session_record.h"
#include "session/session_trial_result_menu.h"
#include "session/session_trial_run.h"
#include "session/unsaved_session_results.h"
#include "startup/game_configurations.h"
#include "startup/startup_services.h"
#include "trial/waiters.h"

namespace qm {

namespace {

// Shared by every closure of the chain; it lives as long as any of them holds it.
struct LocalSession {
    std::string user_id;
    std::vector<std::string> level_filenames;
    std::shared_ptr<Rng> rng;
    double total_score = 0;
    std::vector<engine::RValue> trials;  // in playing order
    // On the disk from the end of each trial until the participant saves them.
    std::shared_ptr<UnsavedSessionResults> unsaved = std::make_shared<UnsavedSessionResults>();
};

struct LocalLevel {
    std::string level_filename;
    // Zero-based; the trial is given i + 1.
    std::size_t i = 0;
    engine::RValue trial;
    // Read when the step runs, so the score passed on includes every earlier level.
    std::shared_ptr<LocalSession> main_capture;
};

}  // namespace

PromiseRef local_session_start(const std::string& user_id, const std::vector<std::string>& level_filenames,
                               std::shared_ptr<Rng> rng) {
    // The first trial waits a step, so the caller holds the promise before any trial starts.
    PromiseRef chain = wait_one_step();
    auto session = std::make_shared<LocalSession>();
    session->user_id = user_id;
    session->level_filenames = level_filenames;
    session->rng = std::move(rng);
    const std::size_t count = session->level_filenames.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto level = std::make_shared<LocalLevel>(LocalLevel{session->level_filenames[i], i, {}, session});
        chain = chain
                    ->and_then([level](const engine::RValue&) -> PromiseResult {
                        const LocalSession& s = *level->main_capture;
                        // For index 2 of 5 levels, the trial is told it is number 3 of 5, with the
                        // total of the two trials before it.
                        return _session_run_trial(s.user_id, level->level_filename, static_cast<double>(level->i + 1),
                                                  static_cast<double>(s.level_filenames.size()), nullptr,
                                                  s.total_score, s.rng);
                    })
                    ->and_then([level](const engine::RValue& trial) {
                        // Kept and counted as soon as the trial has ended, before any menu.
                        level->trial = trial;
                        level->main_capture->trials.push_back(trial);
                        // The record stays on the disk until saved() runs from the end menu's
                        // callback.
                        level->main_capture->unsaved->add(trial);
                        level->main_capture->total_score += session_record_score(trial);
                    })
                    ->and_then([](const engine::RValue&) -> PromiseResult {
                        return wait_close_all_personality_traits_menus();
                    })
                    ->and_then([level](const engine::RValue&) -> PromiseResult {
                        // With no configuration loaded the popup is skipped and the step resolves
                        // true at once.
                        if (Configs && Configs->show_trial_result_menu)
                            return session_show_trial_result_menu(
                                level->trial, static_cast<double>(level->main_capture->level_filenames.size()));
                        return engine::RValue(true);
                    });
    }
    return chain
        ->and_then([session](const engine::RValue&) {
            // The callback marks the records saved; the end menu decides when it is called.
            session_show_end_menu(session->user_id, session->total_score, session->trials,
                                  [unsaved = session->unsaved] { unsaved->saved(); });
        })
        ->and_catch([session](const engine::RValue& reason) {
            // A rejection at any step skips the remaining levels and the end menu and arrives
            // here.
            std::string message = reason.to_string();
            // The records of the trials already played must not go with the stopped session.
            if (!session->trials.empty())
                message += "\nThe session stopped after " + std::to_string(session->trials.size()) + " trials. " +
                           kept_trial_results_notice(session->unsaved->keep());
            end_run_with_failure(message);
        });
}

}  // namespace qm
