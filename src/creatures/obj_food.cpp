#include "creatures/obj_food.h"

#include <cmath>

#include "engine/clock.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/shader.h"
#include "engine/maths.h"
#include "geometry/draw_helpers.h"
#include "trial/obj_trial.h"

namespace qm {

namespace {

constexpr double kFoodScale = 0.4;
constexpr int kOutlineColour = 2236962;  // 0x222222
constexpr double kOutlineWidth = 2;

}  // namespace

double food_bob_offset(double time_ms, int64_t id_hash) {
    const double h = static_cast<double>(id_hash);
    const double r = std::fmod(h, 100.0);  // keeps the sign of h
    return -2 - 2 * std::sin((time_ms + h / 1000) / (r + 300));
}

void obj_food::on_create() {
    obj_entity::on_create();
    image_xscale = kFoodScale;
    image_yscale = image_xscale;
}

void obj_food::on_step() {
    obj_entity::on_step();
    fixed_draw_offset_x = 0;
    fixed_draw_offset_y = food_bob_offset(static_cast<double>(engine::current_time()), id_hash);
}

void obj_food::on_draw() {
    // Like the creatures: nothing of an auto-run's world is drawn.
    if (trial_is_auto_run()) return;
    const double dx = engine::round(x + fixed_draw_offset_x);
    const double dy = engine::round(y + fixed_draw_offset_y);
    const auto draw_at = [&](double px, double py) {
        engine::draw_sprite_ext(sprite_index, image_index, px, py, image_xscale, image_yscale, image_angle,
                                image_blend, image_alpha);
    };
    // Four flat dark copies around the body make its outline; the body goes on top.
    set_color_shader(kOutlineColour);
    draw_at(dx - kOutlineWidth, dy);
    draw_at(dx + kOutlineWidth, dy);
    draw_at(dx, dy - kOutlineWidth);
    draw_at(dx, dy + kOutlineWidth);
    engine::shader_reset();
    draw_at(dx, dy);
}

}  // namespace qm
