// The flash where a hit lands: a red-tinted sprite at a random rotation that blinks white and lives 20 frames,
// with an enlarged white copy over it in its first five frames. Presentation only: none is made in an auto-run,
// and its rotation comes from the global generator.
#pragma once

#include "engine/instance.h"

namespace qm {

// The new effect's id, or noone during an auto-run.
engine::InstanceId fx_create_attack_hit_effect(double x, double y);

class obj_fx_attack_hit_effect : public engine::Instance {
public:
    static constexpr int kTint = 5592541;  // red 221, green 85, blue 85

    double life_timer = 20;
    double initial_flash_timer = 5;

    void on_create() override;
    void on_step() override;
    void on_draw() override;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
};

void register_attack_hit_effect_object();

}  // namespace qm
