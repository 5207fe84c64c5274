// The host of a played trial's three heads-up displays: the time bar, the energy hearts and the session's total
// score. It makes the three in its Create handler and destroys them in its Clean Up; the trial object makes the
// host (never in an auto-run) and destroys it with itself.
#pragma once

#include "engine/instance.h"

namespace qm {

class obj_trial_hud : public engine::Instance {
public:
    engine::InstanceId time_hud = engine::noone;
    engine::InstanceId energy_hud = engine::noone;
    engine::InstanceId score_hud = engine::noone;

    void on_create() override;
    void on_clean_up() override;

    // Hands the trial to the time, energy and score displays, in that order.
    void initialize(engine::InstanceId trial);

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
    void field_names(std::vector<std::string>& names) const override;
};

}  // namespace qm
