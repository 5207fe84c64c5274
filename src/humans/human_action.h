// A running action: one thing a human is doing now (approaching, avoiding, attacking, exchanging, exploring).
// A human keeps its running actions in its action memory with the current one in front; each tick it ticks only
// the front entry, which moves the human, acts on its target and answers whether it goes on. Entries behind the
// front are frozen and resume with their own state when they come back to the front.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.h"
#include "random/rng.h"

namespace qm {

class obj_human;
class HumanActionType;

struct HumanAction : std::enable_shared_from_this<HumanAction> {

    HumanAction() = default;
    virtual ~HumanAction() = default;
    HumanAction(const HumanAction&) = delete;
    HumanAction& operator=(const HumanAction&) = delete;

    // The action-type singleton of this action's kind; two actions are of the same kind when they point to the
    // same singleton. Each concrete action sets it in its constructor.
    const HumanActionType* type = nullptr;

    // One step of the action for `human` (the human whose memory holds it), with the ticker's tick count and
    // generator. True while the action goes on; false ends it. The base does nothing and ends at once.
    virtual bool tick(obj_human& human, double tick, Rng& rng);
    // Whether `other` (always of the same type, see human_actions_equal) stands for the same undertaking.
    virtual bool equals(const HumanAction& other) const;

    // One line for debug displays: the type's debug name, then every instance the action refers to (" noone"
    // for an empty reference). The colour flag is handed on to the entity labels; unset counts as true.
    std::string debug_string(std::optional<bool> colour = std::nullopt) const;

    // The instance references of the action in field order (its targets), for the debug line.
    virtual std::vector<engine::InstanceId> instance_fields() const { return {}; }
};

using HumanActionPtr = std::shared_ptr<HumanAction>;

// False when the two actions are of different types (equals is then not asked); otherwise a.equals(b).
bool human_actions_equal(const HumanAction& a, const HumanAction& b);

// The debug line of an action of that debug name referring to these instances: the name, then for each
// reference " noone" when it is noone, " " and the entity's label when it names an existing instance, and
// nothing otherwise.
std::string human_action_debug_string(std::string_view debug_name, const std::vector<engine::InstanceId>& references,
                                      std::optional<bool> colour = std::nullopt);

}  // namespace qm
