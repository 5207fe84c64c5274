/*
 * Shows a dead creature's sprite as it floats away. initialize sets the sprite and keeps only the
 * sign of the creature's facing. Each step the sprite rises and turns by amounts that shrink as
 * the timer grows, and blinks. Once the timer reaches kLifeSteps, the instance destroys itself.
 */
#include "presentation/obj_creature_death_animation.h"

#include <cmath>

#include "engine/compare.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "engine/rvalue.h"

namespace qm {

void obj_creature_death_animation::initialize(int dead_sprite, double creature_xscale) {
    sprite_index = dead_sprite;
    // Only the facing is kept: an xscale of -2 becomes -1.
    image_xscale = engine::sign(creature_xscale);
}

void obj_creature_death_animation::on_step() {
    timer += 1;
    if (engine::lt(timer, kLifeSteps)) {
        // Rises and turns by shrinking amounts; blinks three Steps on, three off.
        y -= 5 / timer;
        // The turn follows the facing, so mirrored creatures turn the other way.
        image_angle += engine::sign(image_xscale) * 5 / timer;
        image_alpha = engine::lt(std::fmod(timer, 6), 3) ? 1 : 0;
    } else {
        engine::instance_destroy(*this);
    }
}

bool obj_creature_death_animation::read_field(std::string_view name, engine::RValue& out) const {
    // "timer" is the only field exposed; every other name returns false.
    if (name != "timer") return false;
    out = timer;
    return true;
}

void register_creature_death_animation_object() {
    engine::object_register<obj_creature_death_animation>(engine::obj::obj_creature_death_animation);
}

}  // namespace qm
