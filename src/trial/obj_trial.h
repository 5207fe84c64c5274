// The running trial: one instance, held in the global `Trial`, that refers to the level being played and owns
// the terrain built from it, the trial's Ticker and its own Rng, the game speed, the state and, once it has
// ended, its result. Its Step advances the simulation by whole ticks at the game speed. Entities reach it through
// `Trial`: they register tick handlers on `Trial->ticker`, read `terrain`, `is_auto_run`, `game_speed` and
// `state`, and write event lines with `log_event`.
//
// Calling order: create, store in `Trial`, `initialize`, then `start` once. `Trial` must hold the new instance
// before `initialize`, because the entities the level spawns read it in their Create handlers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "async/promise.h"
#include "engine/instance.h"
#include "random/rng.h"
#include "trial/personality_traits.h"
#include "trial/ticker.h"
#include "trial/trial_result.h"

namespace qm {

struct Level;
struct Terrain;

// Simulation ticks per configured second.
inline constexpr int TICKS_PER_SECOND = 60;

// Compared by number elsewhere (equal to TS_RUNNING, at least TS_RUNNING, ...), so the values are fixed.
enum TrialState : int { TS_CREATED = 0, TS_INITIALIZED = 1, TS_RUNNING = 2, TS_ENDED = 3, TS_DONE = 4 };

class obj_trial : public engine::Instance {
public:
    Ticker ticker;
    std::shared_ptr<const Level> level;
    std::shared_ptr<Terrain> terrain;
    // The trial's own generator: draws the AI humans' traits in `start` (tick handlers use the ticker's).
    std::optional<Rng> rng;
    // The player's traits as given to `start`, shared with the caller (not copied).
    std::shared_ptr<PersonalityTraits> traits;
    // Stored once the level's world has been spawned, so that spawning is the same as in a played trial. Whether
    // the world is ever shown is `trial_is_auto_run()`, which already holds while an auto-run's level is dumped.
    bool is_auto_run = false;
    // An auto-run's level is being dumped: nothing spawned now is ever shown or heard.
    bool dumping_auto_run = false;
    double total_score_before_this_trial = 0;
    // ceil(trial_time × TICKS_PER_SECOND) of the configuration in force at Create.
    double max_ticks = 0;
    // Ticks per frame; fractions carry over; 0 pauses; a negative value runs the rest of the trial in one Step.
    double game_speed = 1;
    double tick_remainder = 0;
    // Called once with the result when the trial has ended (a played trial's promise).
    std::function<void(const TrialResult&)> ended_callback;
    // Called once with the reason when a played trial stops on an error (its promise is rejected).
    std::function<void(const std::string&)> failed_callback;
    engine::InstanceId hud = engine::noone;
    TrialState state = TS_CREATED;
    std::optional<TrialResult> result;

    void on_create() override;
    void on_step() override;
    void on_draw_end() override;
    void on_clean_up() override;

    // Builds the world of the level and seeds the generators; see the order in the implementation.
    void initialize(std::shared_ptr<const Level> level, double seed, bool is_auto_run = false, double game_speed = 1,
                    double total_score_before_this_trial = 0);

    // What `start` gives back: in a played trial a promise fulfilled with the result (as a struct value) one Step
    // after the Step that made it, or rejected with the reason when a tick fails (an expression of the
    // configuration, for one), which stops the trial; in an auto-run the result itself, the whole trial having run
    // inside the call (a failing tick raises its error to the caller); neither when the trial was not waiting to
    // start.
    struct StartOutcome {
        PromiseRef promise;
        std::optional<TrialResult> result;
    };
    StartOutcome start(std::shared_ptr<PersonalityTraits> traits);

    // Runs at most one tick and decides the end. False when the trial already had a result on entry.
    bool tick();
    // One trial event log line: "[#55dd55]TRIAL(<id>) TICK#<spent_ticks>[/c] <text>".
    void log_event(std::string_view text);
    // One Step's worth of the state machine.
    void _step();
};

// The current trial, or null (noone) when there is none.
extern std::shared_ptr<obj_trial> Trial;

// True when a trial exists and has not been destroyed.
bool trial_exists();

// True when a trial exists and runs unseen and unheard: an auto-run, from the start of its level's dump on.
// Presentation (decorations, markers, bubbles, sounds, animations, drawing) asks this, not `is_auto_run`.
bool trial_is_auto_run();

// The trial HUD host is built by a later part of the program; it installs its maker here. A played trial calls
// it in `initialize` and keeps the instance it returns in `hud`; without a maker a trial has no HUD.
using TrialHudMaker = std::function<engine::InstanceId(obj_trial& trial)>;
void set_trial_hud_maker(TrialHudMaker maker);

// Registers the trial object's class in the object table.
void register_obj_trial();

}  // namespace qm
