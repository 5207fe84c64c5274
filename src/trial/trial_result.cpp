/*
 * Converts a TrialResult to and from the engine's struct value, holds the shared Trial pointer
 * with its existence queries, and sets the trials up once at start-up. Reading a value back never
 * raises: fields that are missing or have the wrong kind take their defaults. initialize_trials
 * clears Trial and installs the watermark callback, which reads Trial each time it is asked and so
 * names whichever trial's level is current then.
 */
#include "trial/trial_result.h"

#include "startup/run_once.h"
#include "startup/watermark.h"
#include "trial/obj_trial.h"
#include "world/level.h"

namespace qm {

engine::RValue trial_result_to_value(const TrialResult& result) {
    engine::RValue record = engine::RValue::record("TrialResult");
    auto& s = record.struct_value();
    s.set("type", result.type);
    s.set("time_left", result.time_left);
    s.set("num_monsters_remaining", result.num_monsters_remaining);
    s.set("num_food_remaining", result.num_food_remaining);
    s.set("num_humans_remaining", result.num_humans_remaining);
    s.set("energy_remaining", result.energy_remaining);
    s.set("trial_score", result.trial_score);
    return record;
}

TrialResult trial_result_from_value(const engine::RValue& value) {
    TrialResult result;
    // A value that is not a struct gives the default result: an empty type and every number 0.
    if (!value.is_struct()) return result;
    const auto& s = value.struct_value();
    auto number = [&](const char* name) {
        const engine::RValue v = s.get(name);
        // A field holding something else, such as a string in time_left, reads as 0 instead of
        // raising.
        return v.is_numeric() ? v.to_real() : 0.0;
    };
    const engine::RValue type = s.get("type");
    result.type = type.is_string() ? type.string_value() : std::string();
    result.time_left = number("time_left");
    result.num_monsters_remaining = number("num_monsters_remaining");
    result.num_food_remaining = number("num_food_remaining");
    result.num_humans_remaining = number("num_humans_remaining");
    result.energy_remaining = number("energy_remaining");
    result.trial_score = number("trial_score");
    return result;
}

std::shared_ptr<obj_trial> Trial;

// Trial can still be set after its instance no longer exists, so both must hold.
bool trial_exists() { return Trial && Trial->exists(); }

bool trial_is_auto_run() { return trial_exists() && (Trial->is_auto_run || Trial->dumping_auto_run); }

void initialize_trials() {
    static bool called = false;
    run_once_guard(called);
    Trial = nullptr;
    // The build watermark names the level in play.
    watermark_trial_level_name = []() -> std::optional<std::string> {
        if (!trial_exists() || !Trial->level) return std::nullopt;
        return Trial->level->name;
    };
}

}  // namespace qm
