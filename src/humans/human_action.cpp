/*
 * Holds the base action's defaults, the equality check gated on type, and the builder for the
 * debug line.
 */
#include "humans/human_action.h"

#include "engine/instance_registry.h"
#include "humans/human_action_type.h"
#include "trial/trial_entities.h"

namespace qm {

bool HumanAction::tick(obj_human&, double, Rng&) { return false; }

bool HumanAction::equals(const HumanAction&) const { return false; }

std::string HumanAction::debug_string(std::optional<bool> colour) const {
    // An action whose type was never set prints no name, only its references.
    return human_action_debug_string(type != nullptr ? std::string_view(type->debug_name) : std::string_view(),
                                     instance_fields(), colour);
}

bool human_actions_equal(const HumanAction& a, const HumanAction& b) {
    // Actions of different kinds never reach equals, so two actions of different kinds with the
    // same target always compare unequal.
    if (a.type != b.type) return false;
    return a.equals(b);
}

std::string human_action_debug_string(std::string_view debug_name, const std::vector<engine::InstanceId>& references,
                                      std::optional<bool> colour) {
    std::string text(debug_name);
    for (engine::InstanceId reference : references) {
        if (reference == engine::noone) {
            text += " noone";
            continue;
        }
        // A reference to an instance that no longer exists adds nothing to the line, not even a
        // space.
        if (const std::shared_ptr<engine::Instance> entity = engine::instance_get(reference)) {
            text += ' ';
            text += trial_entity_label(*entity, colour.value_or(true));
        }
    }
    return text;
}

}  // namespace qm
