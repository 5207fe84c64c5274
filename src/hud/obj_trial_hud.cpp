/*
 * Creates the three displays at depth 0 when the host is created and destroys them in Clean Up. In
 * between, it hands each display the trial through that display's own initialize. The three ids
 * are kept as fields and exposed by name through read_field.
 */
#include "hud/obj_trial_hud.h"

#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/rvalue.h"
#include "hud/obj_trial_energy_hud.h"
#include "hud/obj_trial_score_hud.h"
#include "hud/obj_trial_time_hud.h"
#include "util/instance_helpers.h"

namespace qm {

void obj_trial_hud::on_create() {
    time_hud = engine::instance_create_depth(0, 0, 0, engine::obj::obj_trial_time_hud);
    energy_hud = engine::instance_create_depth(0, 0, 0, engine::obj::obj_trial_energy_hud);
    score_hud = engine::instance_create_depth(0, 0, 0, engine::obj::obj_trial_score_hud);
}

void obj_trial_hud::on_clean_up() {
    // Each id takes back whatever destroy_instance returns for it, passed through as a double.
    time_hud = static_cast<engine::InstanceId>(destroy_instance(static_cast<double>(time_hud)));
    energy_hud = static_cast<engine::InstanceId>(destroy_instance(static_cast<double>(energy_hud)));
    score_hud = static_cast<engine::InstanceId>(destroy_instance(static_cast<double>(score_hud)));
}

void obj_trial_hud::initialize(engine::InstanceId trial) {
    // When the id does not resolve to an instance of that type, instance_get_as gives nothing and
    // that display is skipped.
    if (auto hud = engine::instance_get_as<obj_trial_time_hud>(time_hud)) hud->initialize(trial);
    if (auto hud = engine::instance_get_as<obj_trial_energy_hud>(energy_hud)) hud->initialize(trial);
    if (auto hud = engine::instance_get_as<obj_trial_score_hud>(score_hud)) hud->initialize(trial);
}

bool obj_trial_hud::read_field(std::string_view name, engine::RValue& out) const {
    if (name == "time_hud") out = static_cast<double>(time_hud);
    else if (name == "energy_hud") out = static_cast<double>(energy_hud);
    else if (name == "score_hud") out = static_cast<double>(score_hud);
    else return false;
    return true;
}

void obj_trial_hud::field_names(std::vector<std::string>& names) const {
    names.insert(names.end(), {"time_hud", "energy_hud", "score_hud"});
}

}  // namespace qm
