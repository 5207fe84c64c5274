// The player's energy as a row of hearts above the time bar: one heart per unit of the player's maximum energy,
// filled up to the shown energy, which eases toward the player's energy every step. When the player is hurt (or
// loses energy in an exchange) the row shakes and blinks for 20 steps and the filled hearts swell.
#pragma once

#include "engine/instance.h"

namespace qm {

inline constexpr int kHeartEmptySprite = 53;
inline constexpr int kHeartFullSprite = 63;
inline constexpr int kHeartBlinkColour = 14540253;  // 0xDDDDDD
inline constexpr double kHeartFlashSteps = 20;

class obj_trial_energy_hud : public engine::Instance {
public:
    // Stored only; the hearts read the player.
    engine::InstanceId trial = engine::noone;
    double animated_energy = 0;
    // Steps left of the hurt flash.
    double damage_flash_timer = 0;
    // The player's human, noone until one is found.
    engine::InstanceId player = engine::noone;

    void initialize(engine::InstanceId trial_arg) { trial = trial_arg; }
    // Starts the hurt flash, or restarts one under way.
    void flash() { damage_flash_timer = kHeartFlashSteps; }

    void on_step() override;
    void on_draw_gui() override;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
    void field_names(std::vector<std::string>& names) const override;
};

}  // namespace qm
