// The time bar: an 800 by 40 frame at the bottom centre of the GUI that fills from the left with the elapsed
// share of the trial, the upper half of the fill in a lighter blue.
#pragma once

#include "engine/instance.h"

namespace qm {

inline constexpr int kTimeBarFrameSprite = 42;
inline constexpr int kTimeBarFillColour = 14992515;     // 0xE4C483
inline constexpr int kTimeBarHighlightColour = 15258535;  // 0xE8D3A7

class obj_trial_time_hud : public engine::Instance {
public:
    engine::InstanceId trial = engine::noone;

    void initialize(engine::InstanceId trial_arg) { trial = trial_arg; }
    void on_draw_gui() override;
};

}  // namespace qm
