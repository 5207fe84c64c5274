/*
 * Draws the player's energy as hearts on the GUI layer and keeps the shown energy and the hurt
 * flash moving each step. Whenever the stored player id no longer exists, the step finds the
 * player again. On each find it subscribes to the player's animation events, so that a hurt
 * animation calls flash. The step also eases animated_energy and counts the flash down. The GUI
 * draw reads both values to place, shake, swell, blink and partly fill the hearts.
 */
#include "hud/obj_trial_energy_hud.h"

#include <cmath>
#include <memory>

#include "creatures/obj_creature.h"
#include "engine/compare.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/sprite.h"
#include "engine/global_random.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "engine/rvalue.h"
#include "geometry/draw_helpers.h"

namespace qm {

namespace {

constexpr double kHeartScale = 0.5;
constexpr double kHeartSwell = 1.2;

}  // namespace

void obj_trial_energy_hud::on_step() {
    // A listener is added each time a new player is found. When none is found, player keeps
    // whatever instance_find returned and the step stops below.
    if (!engine::instance_exists(player)) {
        player = engine::instance_find(engine::obj::obj_human_player, 0);
        if (auto found = engine::instance_get_as<obj_creature>(player)) {
            // The listener holds the display weakly: the player may outlive it within the frame the trial ends.
            std::weak_ptr<engine::Instance> weak_self = weak_from_this();
            // The listener locks the weak pointer on each event. Once the display is gone or no
            // longer exists, hurt events do nothing.
            found->animation_started_event.listen([weak_self](CreatureAnimation animation, double, double) {
                const auto self = std::static_pointer_cast<obj_trial_energy_hud>(weak_self.lock());
                if (self && self->exists() && animation == CA_hurt) self->flash();
            });
        }
    }
    const auto p = engine::instance_get_as<obj_creature>(player);
    if (!p) return;
    // The flash only counts down while a player is present.
    if (engine::gt(damage_flash_timer, 0)) damage_flash_timer -= 1;
    // Eases a quarter of the gap each step: going from 5 toward energy 3, the shown value is 4.5,
    // then 4.125, then about 3.84.
    animated_energy += (p->energy - animated_energy) * 0.25;
}

void obj_trial_energy_hud::on_draw_gui() {
    const auto p = engine::instance_get_as<obj_creature>(player);
    if (!p) return;
    const double w = engine::display_get_gui_width();
    const double h = engine::display_get_gui_height();
    const bool shaking = engine::gt(damage_flash_timer, 0);
    // Blinks when the timer mod 4 is below 2. So 20, 17, 16, 13 and 12 blink, while 19 and 18 do
    // not.
    const bool blink = shaking && engine::lt(std::fmod(damage_flash_timer, 4), 2);
    const double spacing = (engine::sprite_get_width(kHeartEmptySprite) + 10) * kHeartScale;
    // Centres the row. Each heart takes one spacing, and the first heart's centre sits half a
    // spacing in from x0. For a heart 40 pixels wide, spacing is 25.
    const double x0 = engine::round(w / 2 - p->energy_max * spacing / 2);
    const double y0 = engine::round(h - 70);

    if (blink) set_color_shader(kHeartBlinkColour);
    for (double i = 0; engine::lt(i, p->energy_max); i += 1) {
        double hx = x0 + (i + 0.5) * spacing;
        double hy = y0;
        if (shaking) {
            hx += engine::irandom_range(-3, 3);
            hy += engine::irandom_range(-3, 3);
        }
        // While shaking, only hearts with an index below the shown energy swell to 0.6; the
        // partial heart is included.
        const double s = shaking && engine::lt(i, animated_energy) ? kHeartScale * kHeartSwell : kHeartScale;
        engine::draw_sprite_ext(kHeartEmptySprite, 0, hx, hy, s, s, 0, engine::c_white, 1);
        // With shown energy 2.6, hearts 0 and 1 are full and heart 2 gets 0.6 of the full sprite's
        // width. At exactly 3.0, heart 3 takes the partial branch with width 0.
        if (engine::le(i + 1, animated_energy)) {
            engine::draw_sprite_ext(kHeartFullSprite, 0, hx, hy, s, s, 0, engine::c_white, 1);
        } else if (engine::eq(i, std::floor(animated_energy))) {
            // The heart that holds the fraction: the left part of the full heart, cut at the fraction. The part
            // is drawn from its top-left corner, so the position moves off the sprite's origin first.
            const double part_width = engine::sprite_get_width(kHeartFullSprite) * engine::frac(animated_energy);
            const double part_height = engine::sprite_get_height(kHeartFullSprite);
            hy -= engine::sprite_get_yoffset(kHeartFullSprite) * s;
            hx -= engine::sprite_get_xoffset(kHeartFullSprite) * s;
            engine::draw_sprite_part_ext(kHeartFullSprite, 0, 0, 0, part_width, part_height, hx, hy, s, s,
                                         engine::c_white, 1);
        }
    }
    // The reset runs only when the blink set the shader, matching the set above the loop.
    if (blink) engine::shader_reset();
}

bool obj_trial_energy_hud::read_field(std::string_view name, engine::RValue& out) const {
    if (name == "trial") out = static_cast<double>(trial);
    else if (name == "animated_energy") out = animated_energy;
    else if (name == "damage_flash_timer") out = damage_flash_timer;
    else if (name == "player") out = static_cast<double>(player);
    else return false;
    return true;
}

void obj_trial_energy_hud::field_names(std::vector<std::string>& names) const {
    names.insert(names.end(), {"trial", "animated_energy", "damage_flash_timer", "player"});
}

}  // namespace qm
