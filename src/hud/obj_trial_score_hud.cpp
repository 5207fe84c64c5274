/*
 * Shows the session's total score, counting the displayed number toward the trial's running total
 * in fixed increments. initialize starts the displayed value at the target, so nothing counts up
 * on creation. The step moves the value by the configured increment once every fourth step. The
 * end-of-GUI draw writes a label with the number under it.
 */
#include "hud/obj_trial_score_hud.h"

#include <cmath>
#include <string>

#include "engine/compare.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/rvalue.h"
#include "engine/text/font.h"
#include "startup/game_configurations.h"
#include "startup/localization.h"
#include "trial/obj_trial.h"

namespace qm {

namespace {

constexpr double kStepsPerMove = 3;  // the timer runs 3, 2, 1, 0: one move every fourth step

}  // namespace

void obj_trial_score_hud::initialize(engine::InstanceId trial_arg) {
    trial = trial_arg;
    animated_score = target_score();
}

// With no trial, the current animated score is the target, so the count stops where it is. The
// trial's own score is added only once the trial has a result.
double obj_trial_score_hud::target_score() const {
    const auto t = engine::instance_get_as<obj_trial>(trial);
    if (!t) return animated_score;
    double target = t->total_score_before_this_trial;
    if (t->result) target += t->result->trial_score;
    return target;
}

void obj_trial_score_hud::on_step() {
    const double target = target_score();
    // Example: target 100, shown 90, increment 4. The value moves to 94, then 98, then the gap of
    // 2 is under 4, so it snaps to 100. Without Configs the increment is 0 and the value stays
    // put.
    if (engine::le(score_animation_timer, 0)) {
        score_animation_timer = kStepsPerMove;
        const double inc = Configs ? Configs->score_animation_increment : 0;
        if (engine::lt(std::abs(target - animated_score), inc)) {
            animated_score = target;
        } else {
            animated_score += engine::sign(target - animated_score) * inc;
        }
    } else {
        score_animation_timer -= 1;
    }
}

// Leaves the alignment (centre, top) and the number's font set.
void obj_trial_score_hud::on_draw_gui_end() {
    engine::draw_set_halign(engine::fa_center);
    engine::draw_set_valign(engine::fa_top);
    engine::draw_set_font(kScoreLabelFont);
    const std::string label = localize("Hud_TotalScore");
    // x is the label's centre, so the label's left edge sits at 10. The number below is centred on
    // the same x.
    const double x = engine::round(10 + engine::string_width(label) / 2);
    double y = 10;
    const int c = kScoreTextColour;
    engine::draw_text_color(x, y, label, c, c, c, c, 1);
    const std::string text = engine::RValue(animated_score).to_string();
    // The label's height is measured while the label font is still set, before the number's font
    // replaces it.
    y += engine::string_height(label);
    engine::draw_set_font(kScoreNumberFont);
    engine::draw_text_color(x, y, text, c, c, c, c, 1);
}

bool obj_trial_score_hud::read_field(std::string_view name, engine::RValue& out) const {
    if (name == "trial") out = static_cast<double>(trial);
    else if (name == "animated_score") out = animated_score;
    else if (name == "score_animation_timer") out = score_animation_timer;
    else return false;
    return true;
}

void obj_trial_score_hud::field_names(std::vector<std::string>& names) const {
    names.insert(names.end(), {"trial", "animated_score", "score_animation_timer"});
}

}  // namespace qm
