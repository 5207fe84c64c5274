// The nine kinds of thing a human can decide to do. Each kind is one stateless record made at start-up: its weight
// for a human of given traits and energy level comes from the configuration, and `try_initiate` decides whether
// it can start for a human now and on which target. Running actions point at these records; code tells an
// action's kind by comparing its `type` with the globals below.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "random/rng.h"
#include "trial/personality_traits.h"

namespace qm {

class obj_human;
struct HumanAction;

class HumanActionType {
public:
    explicit HumanActionType(std::string debug_name) : debug_name(std::move(debug_name)) {}
    virtual ~HumanActionType() = default;
    HumanActionType(const HumanActionType&) = delete;
    HumanActionType& operator=(const HumanActionType&) = delete;

    // A new running action of this kind on a target chosen now, or nullptr when the kind cannot start. Nothing
    // of the human changes; the only effects are draws from rng (approach, avoid and explore draw).
    virtual std::shared_ptr<HumanAction> try_initiate(obj_human& human, Rng& rng) const;
    // The weight with which a human of these traits at this energy level (energy / energy_max) picks the kind.
    virtual double get_weight(const PersonalityTraits& traits, double energy_level) const;

    // The name the debug views and the weights report show.
    std::string debug_name;
};

// The nine records, one per kind; null until initialize_human_action_types.
extern const HumanActionType* HAT_approach_food;
extern const HumanActionType* HAT_approach_monster;
extern const HumanActionType* HAT_approach_human;
extern const HumanActionType* HAT_avoid_monster;
extern const HumanActionType* HAT_avoid_human;
extern const HumanActionType* HAT_attack_monster;
extern const HumanActionType* HAT_attack_human;
extern const HumanActionType* HAT_exchange_with_human;
extern const HumanActionType* HAT_explore;

// The nine in the order above; weights, samplers and reports walk it in this order.
extern std::vector<const HumanActionType*> all_human_action_types;

// Makes the nine records and the array. Start-up calls it once; a second call is reported at error level with
// the call stack and then makes new records (actions made before keep theirs, which stay valid).
void initialize_human_action_types();

}  // namespace qm
