// A creature's frame-time presentation: the End Step that turns its simulation state into the sprite, facing
// and scales shown; the Draw with its outline and hurt flash; the footstep sounds of its sprite's messages.
// Everything here counts frames, not ticks, and draws only from the global generator: it never changes the
// simulation. Headless auto-runs skip the End Step and the Draw.
#include <cmath>

#include "creatures/obj_creature.h"
#include "engine/animcurve.h"
#include "engine/clock.h"
#include "engine/compare.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/shader.h"
#include "engine/global_random.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "geometry/draw_helpers.h"
#include "presentation/sfx.h"
#include "trial/obj_trial.h"
#include "util/instance_helpers.h"

namespace qm {

namespace {

constexpr double lunge_decay = 0.75;
constexpr double frames_before_idle = 60;
constexpr double breathing_depth = 0.03;
constexpr double breathing_period_base = 200;
constexpr double easing = 0.5;
constexpr double min_drawn_xscale = 0.25;
constexpr double exchange_squash_frames = 10;
constexpr int ac_creature_exchange = 1;
constexpr int outline_colour = 0x222222;
constexpr double outline_width = 2;
constexpr double hurt_shake = 2;
constexpr int hurt_flash_colour = 0x5555DD;

constexpr int snd_footstep_a = 8;
constexpr int snd_footstep_b = 11;
constexpr int snd_footstep_c = 15;
constexpr int snd_footstep_d = 23;
constexpr int snd_footstep_e = 27;

bool in_auto_run() { return trial_is_auto_run(); }

int animation_sprite(const CreatureSprites& sprites, CreatureAnimation animation) {
    switch (animation) {
        case CA_attack:
        case CA_attack_missed: return sprites.attack;
        case CA_duck: return sprites.duck;
        case CA_hurt: return sprites.hurt;
        case CA_exchange: return sprites.exchange;
    }
    return sprites.idle;
}

// A channel of the exchange curve at `pos`; 1 (no squash) when the curve asset is not loaded.
double exchange_curve(const char* channel, double pos) {
    const engine::AnimCurveChannel* c = engine::animcurve_get_channel(ac_creature_exchange, channel);
    return c == nullptr ? 1 : engine::animcurve_channel_evaluate(*c, pos);
}

}  // namespace

void obj_creature::on_end_step() {
    obj_entity::on_end_step();
    if (in_auto_run()) return;

    // The lunge springs back within a few frames.
    attack_animation_offset_x *= lunge_decay;
    attack_animation_offset_y *= lunge_decay;
    if (sprite_index == -1) sprite_index = creature_sprites.idle;

    double tx = engine::sign(image_xscale);
    double ty = engine::sign(image_yscale);
    double mx = 1;
    double my = 1;
    if (animation) {
        const int sprite = animation_sprite(creature_sprites, *animation);
        if (sprite_index != sprite) sprite_index = sprite;
        // Right of straight up faces right, left of it faces left.
        tx = -engine::sign(engine::angle_difference(animation_direction, 90));
        if (*animation == CA_exchange && engine::lt(animation_timer, exchange_squash_frames)) {
            mx = exchange_curve("xscale", animation_timer / exchange_squash_frames);
            my = exchange_curve("yscale", animation_timer / exchange_squash_frames);
        }
    } else if (engine::eq(x_on_current_tick, x_on_previous_tick) && engine::eq(y_on_current_tick, y_on_previous_tick)) {
        time_spend_standing += 1;
        if (engine::gt(time_spend_standing, frames_before_idle)) {
            sprite_index = creature_sprites.idle;
        } else if (sprite_index != creature_sprites.idle) {
            sprite_index = creature_sprites.stand;
        }
        // Breathing: a slow dip of the height, phased per instance.
        const double hash = static_cast<double>(id_hash);
        const double p = (static_cast<double>(engine::current_time()) + hash / 1000) /
                         (breathing_period_base + static_cast<double>(id_hash % 100));
        ty = 1 + breathing_depth * (0.5 * std::sin(p) - 0.5);
    } else {
        time_spend_standing = 0;
        ty = 1;
        sprite_index = creature_sprites.walk;
        if (engine::gt(x_on_current_tick, x_on_previous_tick)) {
            tx = 1;
        } else if (engine::lt(x_on_current_tick, x_on_previous_tick)) {
            tx = -1;
        }
    }
    // A facing target of 0 (the frame a turn passes through a zero width, or an animation pointing straight up)
    // keeps the last side the creature was turned to, so it never stays a zero-width sprite.
    if (tx == 0) tx = last_facing;
    if (tx != 0) last_facing = tx;

    if (animation) {
        animation_timer += 1;
        if (engine::gt(animation_timer, animation_time)) {
            animation.reset();
            animation_timer = 0;
            animation_time = 0;
        }
    }

    // Ease from the scales drawn in the previous frame.
    animated_xscale += (tx - image_xscale) * easing;
    animated_yscale += (ty - image_yscale) * easing;
    image_xscale = animated_xscale * mx;
    if (engine::lt(std::abs(image_xscale), min_drawn_xscale)) image_xscale = engine::sign(image_xscale) * min_drawn_xscale;
    image_yscale = animated_yscale * my;

    // The sprite's own frame rate follows the game speed; it freezes at unlimited speed and after the end.
    if (trial_exists() && engine::ge(Trial->game_speed, 0) && Trial->state < TS_ENDED) {
        image_speed = Trial->game_speed;
    } else {
        image_speed = 0;
    }
}

void obj_creature::on_draw() {
    if (in_auto_run()) return;
    double dx = x;
    double dy = y;
    const bool hurt = animation && *animation == CA_hurt;
    if (hurt) {
        dx += engine::irandom_range(-hurt_shake, hurt_shake);
        dy += engine::irandom_range(-hurt_shake, hurt_shake);
    }
    dx = engine::round(dx + attack_animation_offset_x + fixed_draw_offset_x);
    dy = engine::round(dy + attack_animation_offset_y + fixed_draw_offset_y);

    if (draw_outline) {
        set_color_shader(outline_colour);
        const double offsets[4][2] = {{-outline_width, 0}, {outline_width, 0}, {0, -outline_width}, {0, outline_width}};
        for (const auto& o : offsets) {
            engine::draw_sprite_ext(sprite_index, image_index, dx + o[0], dy + o[1], image_xscale, image_yscale,
                                    image_angle, image_blend, image_alpha);
        }
        engine::shader_reset();
    }
    // Two frames on, two off.
    const bool flash = hurt && engine::lt(std::fmod(animation_timer, 4), 2);
    if (flash) set_color_shader(hurt_flash_colour);
    engine::draw_sprite_ext(sprite_index, image_index, dx, dy, image_xscale, image_yscale, image_angle, image_blend,
                            image_alpha);
    if (flash) engine::shader_reset();
}

void obj_creature::on_broadcast(std::string_view message) {
    obj_entity::on_broadcast(message);
    // The engine delivers a sprite's frame messages only to the instance whose own sprite raised them.
    int sound = -1;
    if (message == "footstep1") {
        sound = engine::irandom(1) < 0.5 ? snd_footstep_a : snd_footstep_b;
    } else if (message == "footstep2") {
        constexpr int choices[3] = {snd_footstep_d, snd_footstep_e, snd_footstep_c};
        sound = choices[static_cast<int>(engine::irandom(2))];
    } else {
        return;
    }
    const bool is_player = object_is_ancestor_or_child(object_index(), {engine::obj::obj_human_player});
    // The pitch is drawn after the sound, as it always was.
    const double pitch = engine::random_range(0.8, 1.2);
    sfx_world_play(sound, is_player, pitch);
}

}  // namespace qm
