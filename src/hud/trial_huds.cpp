/*
 * Registers the trial HUD object types and installs two hooks: a maker that gives each trial its
 * HUD host, and the function the energy exchange calls to flash the hearts.
 */
#include "hud/trial_huds.h"

#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "humans/human_exchange.h"
#include "hud/obj_trial_energy_hud.h"
#include "hud/obj_trial_hud.h"
#include "hud/obj_trial_score_hud.h"
#include "hud/obj_trial_time_hud.h"
#include "trial/obj_trial.h"

namespace qm {

// Follows the links from the trial to its hud id and then to the host's energy_hud id. It stops
// without effect at the first link that no longer resolves to an instance.
void flash_trial_energy_hud() {
    if (!trial_exists()) return;
    const auto host = engine::instance_get_as<obj_trial_hud>(Trial->hud);
    if (!host) return;
    if (const auto energy = engine::instance_get_as<obj_trial_energy_hud>(host->energy_hud)) energy->flash();
}

void register_trial_huds() {
    engine::object_register<obj_trial_hud>(engine::obj::obj_trial_hud);
    engine::object_register<obj_trial_time_hud>(engine::obj::obj_trial_time_hud);
    engine::object_register<obj_trial_energy_hud>(engine::obj::obj_trial_energy_hud);
    engine::object_register<obj_trial_score_hud>(engine::obj::obj_trial_score_hud);
    set_trial_hud_maker([](obj_trial& trial) {
        // The host is created at depth 0 at the room origin. The maker returns the host's id for
        // its caller to keep.
        const auto host = engine::instance_create_depth_as<obj_trial_hud>(0, 0, 0, engine::obj::obj_trial_hud);
        host->initialize(trial.id());
        return host->id();
    });
    set_exchange_energy_flash_function(flash_trial_energy_hud);
}

}  // namespace qm
