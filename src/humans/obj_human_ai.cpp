/*
 * Sets up the AI human's sprites and shadow and stores the type number from its level cell. For
 * types 1 and 2 it opens a speech bubble whose id arrives later through a callback. on_step
 * destroys that bubble once the trial is running, and the field hooks add the type number and the
 * bubble to the human's fields.
 */
#include "humans/obj_human_ai.h"

#include <memory>

#include "engine/instance_registry.h"
#include "engine/rvalue.h"
#include "presentation/fx_speech_bubble.h"
#include "trial/obj_trial.h"
#include "util/instance_helpers.h"

namespace qm {

void obj_human_ai::on_create() {
    obj_human::on_create();
    type_number.reset();
    initial_speech_bubble = engine::noone;
    creature_sprites.set(22, 23, 3, 36, 39, 14, 51, 14);
    shadow_radius = 24;
}

void obj_human_ai::human_ai_initialize(std::optional<int> type_number_arg) {
    type_number = type_number_arg;
    // The type is stored before any of these checks, so a type stays readable even when no bubble
    // is shown. Types other than 1 and 2 return at the else below.
    if (!type_number || !trial_exists() || trial_is_auto_run()) return;
    int content_sprite = -1;
    if (*type_number == 1) content_sprite = spr_initial_bubble_type_1;
    else if (*type_number == 2) content_sprite = spr_initial_bubble_type_2;
    else return;
    // The bubble may start later than this call (behind another one); by then the human may be gone.
    std::weak_ptr<engine::Instance> self = weak_from_this();
    fx_create_speech_bubble(id(), content_sprite, false, 0, true, [self](engine::InstanceId bubble) {
        // lock yields null once the human is destroyed, and the cast yields null for any other
        // class, so a late bubble is then never recorded.
        if (auto human = std::dynamic_pointer_cast<obj_human_ai>(self.lock())) human->on_initial_bubble_created(bubble);
    });
}

void obj_human_ai::on_initial_bubble_created(engine::InstanceId bubble) { initial_speech_bubble = bubble; }

void obj_human_ai::on_step() {
    obj_human::on_step();
    // The bubble stays while the participant sets the traits, and goes in the first Step of the running trial.
    if (engine::instance_exists(initial_speech_bubble) && trial_exists() && Trial->state >= TS_RUNNING) {
        engine::instance_destroy(initial_speech_bubble);
        // Reset to noone so the removal happens only once.
        initial_speech_bubble = engine::noone;
    }
}

bool obj_human_ai::read_field(std::string_view name, engine::RValue& out) const {
    if (obj_human::read_field(name, out)) return true;
    // A missing type reads as a default RValue rather than a number.
    if (name == "type_number") out = type_number ? engine::RValue(static_cast<double>(*type_number)) : engine::RValue();
    else if (name == "initial_speech_bubble") out = static_cast<double>(initial_speech_bubble);
    else return false;
    return true;
}

void obj_human_ai::field_names(std::vector<std::string>& names) const {
    obj_human::field_names(names);
    names.emplace_back("type_number");
    names.emplace_back("initial_speech_bubble");
}

}  // namespace qm
