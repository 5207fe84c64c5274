// The participant's human. It acts by the same procedure as every human; what sets it apart is where its
// traits come from (the participant, before the trial) and what it shows: a highlight over it and a crosshair on
// the target of its current action. Neither exists in an auto-run.
#pragma once

#include "engine/instance.h"
#include "humans/obj_human.h"

namespace qm {

class obj_human_player : public obj_human {
public:
    // The obj_player_highlight and obj_player_crosshair instances, or noone.
    engine::InstanceId highlight = engine::noone;
    engine::InstanceId crosshair = engine::noone;

    void on_create() override;
    void on_step() override;
    void on_clean_up() override;

    // What the crosshair should aim at for the current action: the action's target where the configuration
    // shows targets of that action type, otherwise noone.
    engine::InstanceId crosshair_target_for(const HumanAction& action) const;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
    void field_names(std::vector<std::string>& names) const override;
};

}  // namespace qm
