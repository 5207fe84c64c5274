#include "humans/human_action_type_kinds.h"

#include "startup/game_configurations.h"

namespace qm {

HAT_ApproachFood::HAT_ApproachFood()
    : ConfiguredHumanActionType("Approach Food", &GameConfigurations::weight_approach_food) {}
HAT_ApproachMonster::HAT_ApproachMonster()
    : ConfiguredHumanActionType("Approach Monster", &GameConfigurations::weight_approach_monster) {}
HAT_ApproachHuman::HAT_ApproachHuman()
    : ConfiguredHumanActionType("Approach Human", &GameConfigurations::weight_approach_human) {}
HAT_AvoidMonster::HAT_AvoidMonster()
    : ConfiguredHumanActionType("Avoid Monster", &GameConfigurations::weight_avoid_monster) {}
HAT_AvoidHuman::HAT_AvoidHuman()
    : ConfiguredHumanActionType("Avoid Human", &GameConfigurations::weight_avoid_human) {}
HAT_AttackMonster::HAT_AttackMonster()
    : ConfiguredHumanActionType("Attack Monster", &GameConfigurations::weight_attack_monster) {}
HAT_AttackHuman::HAT_AttackHuman()
    : ConfiguredHumanActionType("Attack Human", &GameConfigurations::weight_attack_human) {}
HAT_ExchangeWithHuman::HAT_ExchangeWithHuman()
    : ConfiguredHumanActionType("Exchange", &GameConfigurations::weight_exchange_with_human) {}
HAT_Explore::HAT_Explore() : ConfiguredHumanActionType("Explore", &GameConfigurations::weight_explore) {}

}  // namespace qm
