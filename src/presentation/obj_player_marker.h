// The two helpers that let the participant follow the player's human: the marker drawn at it (shown before and
// during the trial as configured, pulsing until the trial starts) and the crosshair that glides to the entity
// its current action aims at and back. Both only read positions and the trial's state.
#pragma once

#include "engine/instance.h"

namespace qm {

class obj_player_highlight : public engine::Instance {
public:
    static constexpr int kSprite = 54;

    engine::InstanceId player = engine::noone;

    // The half-width drawn now: 42, pulsing by 2 around it (rounded) until the trial runs.
    static double half_width(bool trial_started, double time_ms);

    void on_create() override;
    void on_end_step() override;
    void on_draw() override;
    void on_draw_end() override {}

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
    bool write_field(std::string_view name, const engine::RValue& value) override;
};

class obj_player_crosshair : public engine::Instance {
public:
    engine::InstanceId player = engine::noone;
    engine::InstanceId target_entity = engine::noone;

    void on_create() override;
    void on_end_step() override;
    void on_draw() override;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
    bool write_field(std::string_view name, const engine::RValue& value) override;
};

}  // namespace qm
