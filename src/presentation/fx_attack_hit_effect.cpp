/*
 * Runs the flash shown where a hit lands. fx_create_attack_hit_effect places one above the
 * entities through fx_create_above, and on_create sets its two timers, its tint and a random
 * rotation. Each step counts both timers down until the effect destroys itself, and on_draw reads
 * them to choose between white and the tint and whether to add the enlarged copy. read_field
 * exposes the two timers by name.
 */
#include "presentation/fx_attack_hit_effect.h"

#include <cmath>

#include "engine/compare.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/shader.h"
#include "engine/global_random.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/rvalue.h"
#include "geometry/draw_helpers.h"
#include "presentation/fx_layer.h"

namespace qm {

namespace {
constexpr int kSprite = 9;  // spr_attack_hit
constexpr double kCopyScale = 2;
}  // namespace

engine::InstanceId fx_create_attack_hit_effect(double x, double y) {
    // Callers must accept noone, because no effect is created during an auto-run.
    if (fx_auto_run_now()) return engine::noone;
    const auto made = fx_create_above(x, y, engine::obj::obj_fx_attack_hit_effect);
    // fx_create_above gives nullptr when the class is not registered, and an instance that no
    // longer exists also yields noone.
    return made && made->exists() ? made->id() : engine::noone;
}

void obj_fx_attack_hit_effect::on_create() {
    life_timer = 20;
    initial_flash_timer = 5;
    image_blend = kTint;
    image_angle = engine::random(360);
}

void obj_fx_attack_hit_effect::on_step() {
    life_timer -= 1;
    // life_timer starts at 20, so the effect is destroyed on its 20th step. The flash timer
    // reaches 0 after five steps and only counts down while the effect lives.
    if (engine::le(life_timer, 0)) {
        engine::instance_destroy(*this);
    } else if (engine::gt(initial_flash_timer, 0)) {
        initial_flash_timer -= 1;
    }
}

void obj_fx_attack_hit_effect::on_draw() {
    // White for three frames, tinted for three.
    const bool flash = engine::lt(std::fmod(life_timer, 6), 3);
    // Worked example: life_timer 20 gives 20 mod 6 = 2, so the sprite is drawn white; 17 gives 5,
    // so it is drawn tinted.
    if (flash) set_color_shader(engine::c_white);
    engine::draw_self(*this);
    // The shader is reset right after the draw so that later draws in the frame are not whitened.
    if (flash) engine::shader_reset();
    if (engine::gt(initial_flash_timer, 0)) {
        set_color_shader(engine::c_white);
        // The copy is drawn at scale 2 with the same frame and angle as the effect, and the colour
        // shader turns it white.
        engine::draw_sprite_ext(sprite_index, image_index, x, y, kCopyScale, kCopyScale, image_angle, image_blend, 1);
        engine::shader_reset();
    }
}

bool obj_fx_attack_hit_effect::read_field(std::string_view name, engine::RValue& out) const {
    // Any other name returns false and leaves out untouched.
    if (name == "life_timer") out = life_timer;
    else if (name == "initial_flash_timer") out = initial_flash_timer;
    else return false;
    return true;
}

void register_attack_hit_effect_object() {
    engine::object_register<obj_fx_attack_hit_effect>(engine::obj::obj_fx_attack_hit_effect);
    engine::object_set_sprite(engine::obj::obj_fx_attack_hit_effect, kSprite);
}

}  // namespace qm
