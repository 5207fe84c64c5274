#include "trial/obj_trial.h"

#include <cmath>
#include <utility>

#include "engine/compare.h"
#include "geometry/draw_helpers.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/stop_signals.h"
#include "startup/game_configurations.h"
#include "startup/program_parameters.h"
#include "trial/trial_entities.h"
#include "trial/trial_log.h"
#include "util/conversions.h"
#include "util/text_helpers.h"
#include "world/cell_spawning.h"
#include "world/level.h"
#include "world/level_dump.h"
#include "world/terrain.h"

namespace qm {

namespace {

TrialHudMaker& hud_maker() {
    static TrialHudMaker maker;
    return maker;
}

const GameConfigurations& configs() {
    if (!Configs) throw engine::PlatformError("No configuration is loaded: a trial cannot run without one.");
    return *Configs;
}

// Every trait in [0.5, 0.5]: the ranges of an AI human that the configuration gives none for. Made once.
const PersonalityTraitRanges& default_ai_trait_ranges() {
    static const PersonalityTraitRanges ranges{{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}};
    return ranges;
}

}  // namespace

void set_trial_hud_maker(TrialHudMaker maker) { hud_maker() = std::move(maker); }

void obj_trial::on_create() {
    max_ticks = std::ceil(configs().trial_time * TICKS_PER_SECOND);
    // An endless trial would never end an unattended run; refuse it here with the reason.
    if (!std::isfinite(max_ticks))
        throw engine::PlatformError("The configuration's trial_time does not give a finite trial length.");
}

void obj_trial::initialize(std::shared_ptr<const Level> level_arg, double seed, bool is_auto_run_arg,
                           double game_speed_arg, double total_score_arg) {
    if (!level_arg) throw engine::PlatformError("A trial was given no level to play.");
    level = std::move(level_arg);
    // The entities spawned here read `is_auto_run` and `game_speed` while they are created: both still hold their
    // Create values, so the simulation's world is the same in auto-runs. What is only there to be seen or heard
    // (decorations, markers, first bubbles, ground tiles) asks trial_is_auto_run() and is left out of them.
    dumping_auto_run = is_auto_run_arg;
    struct DumpEnds {
        bool& flag;
        ~DumpEnds() { flag = false; }
    } dump_ends{dumping_auto_run};
    terrain = level_dump(*level, is_auto_run_arg);
    rng.emplace(seed);
    is_auto_run = is_auto_run_arg;
    game_speed = game_speed_arg;
    total_score_before_this_trial = total_score_arg;
    // The ticker gets its own generator from the same seed; the two advance independently.
    ticker.initialize(seed);
    state = TS_INITIALIZED;
    if (!is_auto_run && hud_maker()) hud = hud_maker()(*this);
    log_event("Trial initialized.");
    log_event("Seed: " + engine::RValue(seed).to_string());
    log_event("Level: " + (level->name ? *level->name : std::string("undefined")));
}

obj_trial::StartOutcome obj_trial::start(std::shared_ptr<PersonalityTraits> traits_arg) {
    if (state != TS_INITIALIZED) return {};
    traits = std::move(traits_arg);
    const PersonalityTraits player_traits = traits ? *traits : PersonalityTraits{};

    const int num_players = engine::instance_number(engine::obj::obj_human_player);
    for (int i = 0; i < num_players; ++i) {
        auto player = engine::instance_get(engine::instance_find(engine::obj::obj_human_player, i));
        if (!player) continue;
        if (auto* receiver = dynamic_cast<TrialTraitsReceiver*>(player.get())) receiver->set_traits(player_traits);
        if (!is_auto_run)
            log_event("Traits and action weights for " + trial_entity_label(*player) + ":\n\n" +
                      trial_traits_report(player_traits) + "\n");
    }

    const engine::RValue& configured = configs().ai_human_traits;
    const std::size_t n = configured.is_array() ? configured.array_value().size() : 0;
    const int num_ais = engine::instance_number(engine::obj::obj_human_ai);
    for (int i = 0; i < num_ais; ++i) {
        auto ai = engine::instance_get(engine::instance_find(engine::obj::obj_human_ai, i));
        if (!ai) continue;
        PersonalityTraitRanges ranges = default_ai_trait_ranges();
        const auto* typed = dynamic_cast<const TrialAiHuman*>(ai.get());
        const std::optional<int> type_number = typed ? typed->get_type_number() : std::nullopt;
        if (type_number) {
            if (*type_number >= 0 && static_cast<std::size_t>(*type_number) < n) {
                ranges = personality_trait_ranges_from_value(configured.array_value()[*type_number]);
            } else {
                trial_log_error("Human AI \"" + trial_entity_label(*ai, false) + "\" has type number \"" +
                                engine::RValue(*type_number).to_string() +
                                "\" but the configurations don't define personality traits for that number.");
            }
        } else if (n >= 1) {
            ranges = personality_trait_ranges_from_value(rng->rng_array_get_random(configured.array_value()));
        } else {
            trial_log_error("Configurations don't have any entries in ai_human_traits!");
        }
        const PersonalityTraits ai_traits = personality_traits_from_ranges(ranges, *rng);
        if (auto* receiver = dynamic_cast<TrialTraitsReceiver*>(ai.get())) receiver->set_traits(ai_traits);
        if (!is_auto_run)
            log_event("Traits and action weights for " + trial_entity_label(*ai) + ":\n\n" +
                      trial_traits_report(ai_traits) + "\n");
    }

    state = TS_RUNNING;
    log_event("Trial started.");

    StartOutcome outcome;
    if (is_auto_run) {
        // Hold this instance: the loop must be able to finish even if something lets go of `Trial`.
        const auto self = std::static_pointer_cast<obj_trial>(shared_from_this());
        // A stop signal leaves the trial unfinished, without a result: the frame loop ends the program next.
        while (state != TS_DONE && !engine::stop_signal_received()) _step();
        outcome.result = result;
        return outcome;
    }
    outcome.promise = Promise::create([this](const Resolver& resolve, const Resolver& reject) {
        ended_callback = [resolve](const TrialResult& r) { resolve(trial_result_to_value(r)); };
        failed_callback = [reject](const std::string& reason) { reject(engine::RValue(reason)); };
    });
    return outcome;
}

bool obj_trial::tick() {
    if (result) return false;
    const char* type = nullptr;
    if (engine::lt(ticker.spent_ticks, max_ticks)) {
        ticker.tick();
        if (!engine::instance_exists(engine::obj::obj_human_player)) type = TRES_PERISHED;
    } else {
        type = TRES_SURVIVED;
    }
    if (!type) return true;

    TrialResult r;
    r.type = type;
    r.time_left = max_ticks - ticker.spent_ticks;
    r.num_monsters_remaining = engine::instance_number(engine::obj::obj_monster);
    r.num_food_remaining = engine::instance_number(engine::obj::obj_food);
    r.num_humans_remaining = engine::instance_number(engine::obj::obj_human);
    double energy_level = 0;
    if (auto player = engine::instance_get(engine::instance_find(engine::obj::obj_human_player, 0))) {
        const auto* source = dynamic_cast<const TrialEnergySource*>(player.get());
        if (!source) throw engine::PlatformError("The player's human does not report its energy.");
        r.energy_remaining = source->get_energy();
        energy_level = source->get_energy() / source->get_energy_max();
    }
    const double time_fraction = ticker.spent_ticks / max_ticks;
    const PersonalityTraits score_traits = traits ? *traits : PersonalityTraits{};
    r.trial_score = configs().trial_score.number(score_traits, engine::RValue(energy_level),
                                                 engine::RValue(time_fraction));
    result = std::move(r);
    return true;
}

void obj_trial::log_event(std::string_view text) {
    if (is_auto_run && !ProgramParams.auto_run_output) return;
    trial_log("[#55dd55]TRIAL(" + engine::RValue(static_cast<double>(id())).to_string() + ") TICK#" +
              engine::RValue(ticker.spent_ticks).to_string() + "[/c] " + std::string(text));
}

void obj_trial::_step() {
    switch (state) {
        case TS_RUNNING:
            // Many ticks may run within this one Step (a whole trial at a negative speed); a stop signal is heeded
            // between two of them, and the cut trial never gets a result.
            if (engine::lt(game_speed, 0)) {
                while (!engine::stop_signal_received() && tick()) {
                }
            } else {
                tick_remainder += game_speed;
                while (!result && engine::ge(tick_remainder, 1) && !engine::stop_signal_received()) {
                    tick_remainder -= 1;
                    tick();
                }
            }
            if (result) state = TS_ENDED;
            break;
        case TS_ENDED: {
            log_event("Trial ended.");
            // The callback's continuations may destroy this very instance; afterwards only the state is stored.
            const auto self = shared_from_this();
            if (ended_callback) ended_callback(*result);
            state = TS_DONE;
            break;
        }
        default:
            break;
    }
}

void obj_trial::on_step() {
    try {
        _step();
    } catch (const std::exception& error) {
        // A played trial that cannot go on stops, and whoever waits for it hears why; the error does not end the
        // whole program from inside a frame, so a session can still keep the records it has.
        if (!failed_callback) throw;
        const std::string reason = error.what();
        state = TS_DONE;
        log_event("Trial stopped: " + reason);
        const auto self = shared_from_this();
        const auto fail = std::move(failed_callback);
        failed_callback = nullptr;
        ended_callback = nullptr;
        fail(reason);
    }
}

void obj_trial::on_draw_end() {
    if (is_auto_run || !engine::lt(game_speed, 0) || state < TS_RUNNING || !terrain) return;
    // Instant mode: the world drawn this frame is covered by the level's background colour; the HUDs, drawn in
    // the GUI phases afterwards, stay visible.
    const int colour = static_cast<int>(
        color_from_hexadecimal_string(string_remove_prefix(configs().level_background_color, "#")));
    render_rectangle(0, 0, terrain->width * CELL_SIZE, terrain->height * CELL_SIZE, colour, 1, false);
}

void obj_trial::on_clean_up() {
    log_event("Trial cleaned up.");
    if (terrain) terrain->free();
    ticker.free();
    if (hud != engine::noone) {
        engine::instance_destroy(hud);
        hud = engine::noone;
    }
}

void register_obj_trial() {
    engine::object_register<obj_trial>(engine::obj::obj_trial);
    // Spawners of decorations ask whether the trial's world will ever be shown.
    set_current_trial_is_auto_run_query(trial_is_auto_run);
}

}  // namespace qm
