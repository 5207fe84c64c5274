// The session's total score in the top-left corner of the GUI, under its label. During the trial it shows the
// total before this trial; once the trial has a result it counts, one configured increment every fourth step,
// up or down to the total with the trial's score, landing on it exactly.
#pragma once

#include "engine/instance.h"

namespace qm {

inline constexpr int kScoreLabelFont = 2;
inline constexpr int kScoreNumberFont = 6;
inline constexpr int kScoreTextColour = 14540253;  // 0xDDDDDD

class obj_trial_score_hud : public engine::Instance {
public:
    engine::InstanceId trial = engine::noone;
    double animated_score = 0;
    // Steps until the shown score moves again.
    double score_animation_timer = 0;

    // Sets the trial and starts the shown score at the current total, without counting.
    void initialize(engine::InstanceId trial_arg);
    // The total the shown score moves toward: the total before this trial, plus its score once it has one.
    double target_score() const;

    void on_step() override;
    void on_draw_gui_end() override;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
    void field_names(std::vector<std::string>& names) const override;
};

}  // namespace qm
