#include "session/session_trial_run.h"

#include <optional>
#include <utility>

#include "session/session_record.h"
#include "session/trial_run.h"
#include "startup/localization.h"
#include "trial/auto_run_trial.h"
#include "trial/trial_data.h"
#include "trial/trial_result.h"
#include "world/level.h"
#include "world/level_for_trial.h"

namespace qm {

namespace {

constexpr double kSeedBound = 4294967296.0;  // 2^32

}  // namespace

PromiseRef _session_run_trial(const std::string& user_id, const std::string& level_filename, double play_order,
                              double num_levels, std::shared_ptr<PersonalityTraits> preset_traits, double total_score,
                              const std::shared_ptr<Rng>& rng) {
    // The loader reports a file it cannot read or that has no player; the session then stops with the reason.
    std::string problem;
    bool unreadable = false;
    std::optional<Level> loaded = level_load_for_trial(level_filename, problem, &unreadable);
    std::shared_ptr<const Level> level = loaded ? std::make_shared<const Level>(std::move(*loaded)) : nullptr;
    std::shared_ptr<PersonalityTraits> traits =
        preset_traits ? std::move(preset_traits) : std::make_shared<PersonalityTraits>(PersonalityTraits{0.5, 0.5, 0.5, 0.5, 0.5});
    const double seed = rng->rng_irandom(kSeedBound);
    const std::string header =
        localize("TraitMenu_Title", {engine::RValue("TRIAL_NUMBER"),
                                     engine::RValue(session_trial_number_text(play_order, num_levels))});

    // The session cannot go on without its level; the reason names the file and says what is wrong with it.
    if (!level)
        return promise_reject(
            engine::RValue(unreadable ? "The level file \"" + level_filename + "\" cannot be read." : problem));

    return trial_run(level, seed, traits, header, total_score)
        ->and_then([=](const engine::RValue& result) -> PromiseResult {
            // The record carries the path as the session holds it, and the configuration's version as it is now.
            TrialData data =
                auto_run_trial_data(level_filename, play_order, *traits, seed, trial_result_from_value(result), *level);
            data.user_id = user_id;
            return trial_data_to_value(data);
        });
}

}  // namespace qm
