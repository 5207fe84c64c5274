/*
 * Positions and draws the player's marker and crosshair, which follow instance ids set by name
 * through write_field. In End Step the highlight copies the human's position and takes its
 * visibility from the configuration by trial state, while the crosshair moves halfway to its
 * target, falls back to the human when the target is gone and destroys itself when the human is
 * gone. Draw then sizes a nine-slice sprite, pulsing with the clock while waiting.
 */
#include "presentation/obj_player_marker.h"

#include <cmath>

#include "engine/clock.h"
#include "engine/compare.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/rvalue.h"
#include "geometry/draw_helpers.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"

namespace qm {

namespace {

constexpr double kHalfWidth = 42;
constexpr double kPulse = 2;
constexpr double kPulseDivisor = 100;
constexpr double kFollowShare = 0.5;
constexpr double kHideDistance = 10;
constexpr double kArrivedDistance = 1;

// Sine of the clock over 100 ms, times 2: between -2 and 2, one cycle about every 628 ms.
double pulse(double time_ms) { return std::sin(time_ms / kPulseDivisor) * kPulse; }

engine::InstanceId id_from(const engine::RValue& value) {
    // An undefined value means no instance; anything else is read as an integer id.
    return value.is_undefined() ? engine::noone : static_cast<engine::InstanceId>(value.to_int64());
}

}  // namespace

double obj_player_highlight::half_width(bool trial_started, double time_ms) {
    double s = kHalfWidth;
    if (!trial_started) s += pulse(time_ms);
    // E.g. at 157 ms the sine is nearly 1 and 42 + 2 rounds to 44; once the trial has started the
    // result is always 42.
    return engine::round(s);
}

void obj_player_highlight::on_create() { player = engine::noone; }

void obj_player_highlight::on_end_step() {
    const auto human = engine::instance_get(player);
    // Without its human or a trial the marker keeps its last position and visibility.
    if (!human || !trial_exists()) return;
    x = human->x;
    y = human->y;
    if (!Configs) return;
    // States up to TS_INITIALIZED count as the beginning; later ones use the while-playing
    // setting.
    visible = Trial->state <= TS_INITIALIZED ? Configs->show_player_marker_at_beginning
                                             : Configs->show_player_marker_while_playing;
}

void obj_player_highlight::on_draw() {
    // Between the end of a trial object and the room change that removes the marker, it keeps its resting size.
    const bool started = !trial_exists() || Trial->state >= TS_RUNNING;
    // The half-height is half the half-width, so the marker is twice as wide as high.
    const double s = half_width(started, static_cast<double>(engine::current_time()));
    draw_nine_slice(kSprite, 0, x - s, y - s * 0.5, x + s, y + s * 0.5, 0, 0xFFFFFF, 1);
}

bool obj_player_highlight::read_field(std::string_view name, engine::RValue& out) const {
    if (name != "player") return false;
    out = static_cast<double>(player);
    return true;
}

bool obj_player_highlight::write_field(std::string_view name, const engine::RValue& value) {
    if (name != "player") return false;
    player = id_from(value);
    return true;
}

void obj_player_crosshair::on_create() {
    player = engine::noone;
    target_entity = engine::noone;
}

void obj_player_crosshair::on_end_step() {
    const auto human = engine::instance_get(player);
    if (!human) {
        // The crosshair removes itself once the human is gone.
        engine::instance_destroy(*this);
        return;
    }
    // A destroyed or unset target falls back to the human, which exists at this point, so target
    // is not null below.
    if (!engine::instance_get(target_entity)) target_entity = player;
    const auto target = engine::instance_get(target_entity);
    // Halving the gap each frame: 40 pixels away becomes 20, then 10, then 5.
    x = x + (target->x - x) * kFollowShare;
    y = y + (target->y - y) * kFollowShare;
    visible = true;
    // Hidden while its target is the human and it is within 10 pixels of it.
    if (target_entity == player && engine::lt(engine::point_distance(x, y, human->x, human->y), kHideDistance))
        visible = false;
}

void obj_player_crosshair::on_draw() {
    double s = kHalfWidth;
    const auto target = engine::instance_get(target_entity);
    // Pulses only once within 1 pixel of its target, otherwise half-width 42; corners are rounded
    // to whole pixels.
    if (target && engine::lt(engine::point_distance(x, y, target->x, target->y), kArrivedDistance))
        s += pulse(static_cast<double>(engine::current_time()));
    draw_nine_slice(sprite_index, 0, engine::round(x - s), engine::round(y - s / 2), engine::round(x + s),
                    engine::round(y + s / 2), image_angle, image_blend, image_alpha);
}

bool obj_player_crosshair::read_field(std::string_view name, engine::RValue& out) const {
    if (name == "player") out = static_cast<double>(player);
    else if (name == "target_entity") out = static_cast<double>(target_entity);
    else return false;
    return true;
}

bool obj_player_crosshair::write_field(std::string_view name, const engine::RValue& value) {
    // Both ids go through id_from, so an undefined value sets them to noone.
    if (name == "player") player = id_from(value);
    else if (name == "target_entity") target_entity = id_from(value);
    else return false;
    return true;
}

}  // namespace qm
