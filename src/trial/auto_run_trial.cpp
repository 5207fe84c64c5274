/*
 * Plays one auto-run trial and builds its record. The previous trial is cleared, the room is
 * changed, and in the continuation a fresh trial instance loads the level, is initialized as an
 * auto-run at game speed -1, and is played to its end inside start(). The result and the level's
 * cell counts then become a struct value.
 */
#include "trial/auto_run_trial.h"

#include <utility>

#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/room.h"
#include "engine/stop_signals.h"
#include "startup/build_flags.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"
#include "trial/trial_log.h"
#include "trial/waiters.h"
#include "world/level.h"
#include "world/level_cell_type.h"
#include "world/level_for_trial.h"

namespace qm {

TrialData auto_run_trial_data(const std::string& level_filename, double play_order, const PersonalityTraits& traits,
                              double seed, const TrialResult& result, const Level& level) {
    // Counts come from the level's cells as loaded, before any simulation.
    auto count = [&](const LevelCellType* type) { return static_cast<double>(level_get_num_cells_of_type(level, type)); };
    const double monsters = count(LCT_monster);
    const double food = count(LCT_food);
    const double humans_h = count(LCT_human_random);
    std::vector<double> by_type;
    double typed_total = 0;
    // by_type keeps the order of all_typed_human_ai_level_cell_types; the human total adds the
    // random humans to their sum, so 2 and 3 typed plus 1 random give 6.
    for (const LevelCellType* type : all_typed_human_ai_level_cell_types) {
        by_type.push_back(count(type));
        typed_total += by_type.back();
    }
    const double sand = count(LCT_sand);

    TrialData data;
    data.user_id = "";
    // With no configuration loaded, the version is left empty rather than raising an error.
    data.config_version = Configs ? std::optional<std::string>(Configs->configuration_version) : std::nullopt;
    data.game_version = std::string(GAME_VERSION);
    data.seed = seed;
    data.level_info = TrialLevelInfo(level_filename, play_order, monsters, food, typed_total + humans_h, humans_h,
                                     by_type, sand);
    data.traits = traits;
    data.result = result;
    return data;
}

PromiseRef auto_run_trial(const std::string& level_filename, double play_order,
                          std::shared_ptr<PersonalityTraits> traits, double seed,
                          double total_score_before_this_trial) {
    if (trial_exists()) engine::instance_destroy(*Trial);
    // Cleared in both cases, so the continuation never sees the previous trial.
    Trial = nullptr;
    trial_log("Starting auto run #" + engine::RValue(play_order).to_string());
    // The continuation captures by value, so the filename, traits and seed outlive this call.
    return room_goto_or_restart(engine::room_trial)->and_then([=](const engine::RValue&) -> PromiseResult {
        Trial = engine::instance_create_depth_as<obj_trial>(0, 0, 0, engine::obj::obj_trial);
        std::string problem;
        std::optional<Level> loaded = level_load_for_trial(level_filename, problem);
        if (!loaded) throw engine::PlatformError(problem);
        auto level = std::make_shared<const Level>(std::move(*loaded));
        // A game speed of -1 is negative, so start() runs the whole trial in one call, and true
        // selects auto-run mode.
        Trial->initialize(level, seed, true, -1, total_score_before_this_trial);
        const auto trial = Trial;  // the trial may be replaced in `Trial` while it plays; keep this one
        const std::optional<TrialResult> result = trial->start(traits).result;
        // Cut short by a stop signal: no record, and nothing follows; the program ends after this frame.
        if (!result && engine::stop_signal_received()) return Promise::create();
        if (!result) throw engine::PlatformError("The auto-run trial did not produce a result.");
        // Null traits are recorded as default PersonalityTraits, the same traits start() gives the
        // player in that case.
        return trial_data_to_value(auto_run_trial_data(level_filename, play_order, traits ? *traits : PersonalityTraits{},
                                                       seed, *result, *level));
    });
}

}  // namespace qm
