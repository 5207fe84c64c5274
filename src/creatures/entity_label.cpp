/*
 * Builds an entity's debug label from its kind and id, optionally wrapped in a colour tag. The
 * kind comes from the object's ancestry, and the tag's colour comes from a hue derived from the
 * instance id, with fixed saturation and value.
 */
#include "creatures/entity_label.h"

#include <fmt/format.h>

#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "engine/rvalue.h"
#include "util/conversions.h"
#include "util/instance_helpers.h"

namespace qm {

namespace {

constexpr const char* kEntity = "Entity";
constexpr const char* kPlayer = "Player";
constexpr const char* kHuman = "Human";
constexpr const char* kMonster = "Monster";
constexpr const char* kFood = "Food";
constexpr const char* kUnknown = "UNKNOWN";

constexpr double kLabelSaturation = 180;
constexpr double kLabelValue = 255;

// The first matching test wins, so a more specific object must be tested before any object it
// descends from; anything outside the entity family is UNKNOWN.
const char* kind_of(engine::ObjectIndex object) {
    if (!object_is_ancestor_or_child(object, {engine::obj::obj_entity})) return kUnknown;
    if (object_is_ancestor_or_child(object, {engine::obj::obj_human_player})) return kPlayer;
    if (object_is_ancestor_or_child(object, {engine::obj::obj_human})) return kHuman;
    if (object_is_ancestor_or_child(object, {engine::obj::obj_monster})) return kMonster;
    if (object_is_ancestor_or_child(object, {engine::obj::obj_food})) return kFood;
    return kEntity;
}

}  // namespace

std::string EID(engine::InstanceId instance, bool colour) {
    std::string kind = kUnknown;
    std::string colour_text;
    // Only a living instance gets a kind and a colour; an unknown id keeps UNKNOWN and an empty
    // colour_text, which leaves the label untagged.
    if (const auto found = engine::instance_get(instance)) {
        kind = kind_of(found->object_index());
        if (colour) {
            const double hue = get_debug_hue_for_instance(static_cast<double>(instance));
            colour_text = fmt::format(
                "#{}", color_to_rgb_hexadecimal_string(engine::make_colour_hsv(hue, kLabelSaturation, kLabelValue)));
        }
    }
    const std::string label =
        fmt::format("{}({})", kind, engine::RValue(static_cast<double>(instance)).to_string());
    if (colour_text.empty()) return label;
    return fmt::format("[{}]{}[/c]", colour_text, label);
}

}  // namespace qm
