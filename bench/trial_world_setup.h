// Shared set-up of the whole-trial benchmarks: the trial room, every object a played trial makes, and the shipped
// configuration. Done once per benchmark program; false when the configuration cannot be loaded.
#pragma once

#include <string>

#include "creatures/creature_objects.h"
#include "creatures/creature_pathfinding.h"
#include "engine/console.h"
#include "engine/room.h"
#include "humans/human_action_type.h"
#include "humans/obj_human.h"
#include "presentation/fx_speech_bubble.h"
#include "presentation/obj_foliage.h"
#include "startup/config_loader.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"
#include "trial/trial_result.h"
#include "trial/waiters.h"
#include "world/level_cell_type.h"

namespace bench {

inline bool set_up_trial_world() {
    static const bool ok = [] {
        engine::console_set_echo(false);  // the trials' start-up reports would bury the figures
        engine::rooms_load(engine::rooms_file(std::string(QM_SOURCE_DIR) + "/assets"));
        qm::register_obj_trial();
        qm::register_waiter_objects();
        qm::register_rock_and_foliage_objects();
        qm::register_speech_bubble_object();
        qm::register_creature_objects();
        qm::register_human_objects();
        qm::initialize_human_action_types();
        qm::initialize_creature_pathfinding();
        qm::initialize_trials();
        qm::initialize_level_cell_types();
        const qm::ConfigFileLoad load = qm::load_game_configurations_from_file(
            std::string(QM_SOURCE_DIR) + "/datafiles/configurations.json", true);
        if (!load.record) return false;
        qm::Configs = load.record;
        engine::room_enter(engine::room_trial);
        return true;
    }();
    return ok;
}

}  // namespace bench
