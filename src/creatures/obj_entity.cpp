/*
 * Base setup for world entities: Create fails when no trial exists, derives id_hash from the
 * instance id, zeroes the drawing offset and hides the entity in auto-runs. The field accessors
 * expose id_hash read-only and both offsets read-write.
 */
#include "creatures/obj_entity.h"

#include "engine/rvalue.h"
#include "trial/obj_trial.h"
#include "util/conversions.h"

namespace qm {

void obj_entity::on_create() {
    engine::Instance::on_create();
    // Entities belong to a trial's world: they read the trial as they are made.
    if (!trial_exists()) throw engine::PlatformError("An entity can only be created while a trial exists.");
    // The hash depends only on the id, so it stays fixed for the instance's life and gives each
    // instance its own phase.
    id_hash = int_hash(static_cast<double>(id()));
    fixed_draw_offset_x = 0;
    fixed_draw_offset_y = 0;
    visible = !trial_is_auto_run();
}

bool obj_entity::read_field(std::string_view name, engine::RValue& out) const {
    if (name == "id_hash") {
        // Stored as an int64 but read as a double.
        out = engine::RValue(static_cast<double>(id_hash));
    } else if (name == "fixed_draw_offset_x") {
        out = fixed_draw_offset_x;
    } else if (name == "fixed_draw_offset_y") {
        out = fixed_draw_offset_y;
    } else {
        return false;
    }
    return true;
}

bool obj_entity::write_field(std::string_view name, const engine::RValue& value) {
    if (name == "fixed_draw_offset_x") {
        fixed_draw_offset_x = value.to_real();
    } else if (name == "fixed_draw_offset_y") {
        fixed_draw_offset_y = value.to_real();
    } else {
        return false;
    }
    return true;
}

void obj_entity::field_names(std::vector<std::string>& names) const {
    // Names are appended rather than replacing the list, so a child's call adds its own after
    // these.
    names.insert(names.end(), {"id_hash", "fixed_draw_offset_x", "fixed_draw_offset_y"});
}

}  // namespace qm
