#include "session/trial_run.h"

#include <utility>

#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/room.h"
#include "menus/personality_traits_via_menu.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"
#include "trial/waiters.h"

namespace qm {

PromiseRef trial_run(std::shared_ptr<const Level> level, double seed, std::shared_ptr<PersonalityTraits> traits,
                     std::optional<std::string> trait_menu_header, double total_score_before_this_trial) {
    // The previous trial goes now (its Clean Up runs); its world goes with the room change.
    if (trial_exists()) engine::instance_destroy(*Trial);
    Trial = nullptr;
    // The trial made by the first continuation; the second starts this one.
    auto created = std::make_shared<std::shared_ptr<obj_trial>>();

    return room_goto_or_restart(engine::room_trial)
        ->and_then([=](const engine::RValue&) -> PromiseResult {
            if (!Configs) throw engine::PlatformError("No configuration is loaded: a trial cannot run without one.");
            // The game speed is read now, when the trial is made.
            const double game_speed = Configs->game_speed;
            Trial = engine::instance_create_depth_as<obj_trial>(0, 0, 0, engine::obj::obj_trial);
            *created = Trial;
            Trial->initialize(level, seed, false, game_speed, total_score_before_this_trial);
            // The menu edits the caller's record in place; its promise's value is not used.
            if (trait_menu_header) return get_personality_traits_via_menu(traits, *trait_menu_header);
            return {};
        })
        ->and_then([=](const engine::RValue&) -> PromiseResult {
            // The trial starts with the caller's record, which the menu has edited in place.
            PromiseRef ended = (*created)->start(traits).promise;
            if (!ended) throw engine::PlatformError("The trial could not be started: it was not waiting to start.");
            return ended;
        });
}

}  // namespace qm
