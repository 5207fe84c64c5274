#include "humans/attack_actions.h"

#include <memory>

#include "creatures/creature_fights.h"
#include "engine/instance_registry.h"
#include "humans/avoid_actions.h"
#include "humans/human_action_type.h"
#include "humans/obj_human.h"

namespace qm {

namespace {

// The shared step of both attacks. On flight the action removes itself (and any equal entry) from the human's
// memory and puts an avoidance of the same target in front; it then answers true so that the human does not
// delete the avoidance.
template <class Avoid>
bool attack_tick(HumanAction& self, obj_human& human, engine::InstanceId target_id, bool& first_tick_done,
                 double tick, Rng& rng) {
    const std::shared_ptr<obj_creature> target = engine::instance_get_as<obj_creature>(target_id);
    if (!target) return false;
    if (!first_tick_done) {
        first_tick_done = true;
        human.attack_cooldown_timer = 0;
    }
    if (!creature_is_within_attack_range(human, *target)) return false;
    if (human.can_attack_creature()) {
        const FightOutcome outcome = human.attack_creature(*target, tick, rng);
        if (outcome == FO_flee) {
            // The memory may hold the only reference to this action.
            const std::shared_ptr<HumanAction> keep_alive = self.weak_from_this().lock();
            human.stop_equal_actions(self);
            human.force_start_action(std::make_shared<Avoid>(target_id));
        }
    }
    return true;
}

}  // namespace

HA_AttackMonster::HA_AttackMonster(engine::InstanceId target) : target_monster(target) { type = HAT_attack_monster; }

bool HA_AttackMonster::tick(obj_human& human, double tick, Rng& rng) {
    return attack_tick<HA_AvoidMonster>(*this, human, target_monster, first_tick_done, tick, rng);
}

bool HA_AttackMonster::equals(const HumanAction& other) const {
    const auto* same = dynamic_cast<const HA_AttackMonster*>(&other);
    return same != nullptr && same->target_monster == target_monster;
}

HA_AttackHuman::HA_AttackHuman(engine::InstanceId target) : target_human(target) { type = HAT_attack_human; }

bool HA_AttackHuman::tick(obj_human& human, double tick, Rng& rng) {
    return attack_tick<HA_AvoidHuman>(*this, human, target_human, first_tick_done, tick, rng);
}

bool HA_AttackHuman::equals(const HumanAction& other) const {
    const auto* same = dynamic_cast<const HA_AttackHuman*>(&other);
    return same != nullptr && same->target_human == target_human;
}

}  // namespace qm
