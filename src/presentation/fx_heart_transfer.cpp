/*
 * Flies a heart between two creatures. fx_create_heart_transfer spawns the object at the source
 * and passes it both creature ids. Each step re-reads both path ends, moves the heart along the
 * path by an animation curve of elapsed time, and sizes it by a second curve. The heart destroys
 * itself after its last frame. curve_value falls back to plain t when a curve asset is missing.
 */
#include "presentation/fx_heart_transfer.h"

#include "engine/animcurve.h"
#include "engine/compare.h"
#include "engine/global_random.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "engine/rvalue.h"
#include "presentation/fx_layer.h"

namespace qm {

namespace {

constexpr int kSprite = 15;  // spr_heart_transfer
constexpr int kProgressCurve = 0;
constexpr int kSizeCurve = 3;
constexpr double kBelowCentre = 20;
constexpr double kMaxScale = 0.4;

// Channel 0 of the curve at t; without the curve asset the value follows t, so the heart still flies.
double curve_value(int curve, double t) {
    // When the channel is missing, the value equals t, so progress stays linear from 0 to 1.
    if (const engine::AnimCurveChannel* c = engine::animcurve_get_channel(curve, 0))
        return engine::animcurve_channel_evaluate(*c, t);
    return t;
}

// Where the heart's path touches a creature: below the centre of its bounding box. False when it is gone.
bool path_end_of(engine::InstanceId creature, double& px, double& py) {
    const auto inst = engine::instance_get(creature);
    // A gone creature leaves px and py untouched, so the caller keeps the end where it was last
    // seen.
    if (!inst) return false;
    const engine::Instance::Bbox box = inst->bbox();
    px = (box.left + box.right) / 2;
    // Worked example: a box with top 100 and bottom 140 has its centre at 120, so the path end is
    // at y 140.
    py = (box.top + box.bottom) / 2 + kBelowCentre;
    return true;
}

}  // namespace

void fx_create_heart_transfer(engine::InstanceId source_creature, engine::InstanceId target_creature) {
    if (fx_auto_run_now()) return;
    const auto source = engine::instance_get(source_creature);
    if (!source) return;  // the heart starts at its source; without one there is no flight to show
    auto made = std::dynamic_pointer_cast<obj_fx_heart_transfer>(
        fx_create_above(source->x, source->y, engine::obj::obj_fx_heart_transfer));
    // on_create resets both ids to noone, so the real creatures are only set here. made is null
    // when the class is not registered.
    if (made) made->initialize(source_creature, target_creature);
}

void obj_fx_heart_transfer::initialize(engine::InstanceId source, engine::InstanceId target) {
    source_creature = source;
    target_creature = target;
}

void obj_fx_heart_transfer::on_create() {
    source_creature = engine::noone;
    target_creature = engine::noone;
    // Until the first step reads the creatures, both ends of the path are the spawn point.
    x1 = x2 = x;
    y1 = y2 = y;
    // The heart has zero scale, so it stays invisible until the first step sizes it.
    image_xscale = 0;
    image_yscale = 0;
    life_timer = 0;
    // Each offset is drawn once in the range -10 to 10 and added on every step, so it shifts the
    // whole path rather than making the heart wander.
    offset_x = engine::irandom_range(-10, 10);
    offset_y = engine::irandom_range(-10, 10);
}

void obj_fx_heart_transfer::on_step() {
    life_timer += 1;
    // The heart shows for steps 1 to 40 and is destroyed on step 41.
    if (engine::gt(life_timer, kLifeFrames)) {
        engine::instance_destroy(*this);
        return;
    }
    // Both ends are read again on every step, so the heart follows creatures that move.
    path_end_of(source_creature, x1, y1);
    path_end_of(target_creature, x2, y2);
    // Worked example: on step 10, t = 10 / 40 = 0.25.
    const double t = engine::clamp(life_timer / kLifeFrames, 0, 1);
    const double progress = curve_value(kProgressCurve, t);
    x = engine::lerp(x1, x2, progress) + offset_x;
    y = engine::lerp(y1, y2, progress) + offset_y;
    // The size curve's value is mapped onto 0 to 0.4; a value of 0.5 gives a scale of 0.2.
    image_xscale = engine::lerp(0, kMaxScale, curve_value(kSizeCurve, t));
    image_yscale = image_xscale;
}

bool obj_fx_heart_transfer::read_field(std::string_view name, engine::RValue& out) const {
    // Instance ids are stored as doubles in the RValue.
    if (name == "source_creature") out = static_cast<double>(source_creature);
    else if (name == "target_creature") out = static_cast<double>(target_creature);
    else if (name == "life_timer") out = life_timer;
    else if (name == "offset_x") out = offset_x;
    else if (name == "offset_y") out = offset_y;
    else return false;
    return true;
}

void register_heart_transfer_object() {
    engine::object_register<obj_fx_heart_transfer>(engine::obj::obj_fx_heart_transfer);
    engine::object_set_sprite(engine::obj::obj_fx_heart_transfer, kSprite);
}

}  // namespace qm
