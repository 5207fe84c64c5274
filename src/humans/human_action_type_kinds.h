// The nine action-type classes behind the globals of human_action_type.h. Each takes its weight from its own
// configuration expression; only initialize_human_action_types makes them. Approach and avoid types pick their
// target by a weighted draw among the candidates in sight, attack and exchange types take the first suitable
// instance in instance order without drawing, and explore has a random cell picked for it.
#pragma once

#include "humans/human_action_type.h"
#include "startup/config_expression.h"

namespace qm {

struct GameConfigurations;

// A kind whose weight is one configuration expression of (traits, energy level), returned unchanged.
class ConfiguredHumanActionType : public HumanActionType {
public:
    using WeightField = ConfigExpression GameConfigurations::*;
    ConfiguredHumanActionType(std::string debug_name, WeightField weight_field);
    double get_weight(const PersonalityTraits& traits, double energy_level) const override;

private:
    WeightField weight_field_;
};

class HAT_ApproachFood : public ConfiguredHumanActionType {
public:
    HAT_ApproachFood();
    std::shared_ptr<HumanAction> try_initiate(obj_human& human, Rng& rng) const override;
};
class HAT_ApproachMonster : public ConfiguredHumanActionType {
public:
    HAT_ApproachMonster();
    std::shared_ptr<HumanAction> try_initiate(obj_human& human, Rng& rng) const override;
};
class HAT_ApproachHuman : public ConfiguredHumanActionType {
public:
    HAT_ApproachHuman();
    std::shared_ptr<HumanAction> try_initiate(obj_human& human, Rng& rng) const override;
};
class HAT_AvoidMonster : public ConfiguredHumanActionType {
public:
    HAT_AvoidMonster();
    std::shared_ptr<HumanAction> try_initiate(obj_human& human, Rng& rng) const override;
};
class HAT_AvoidHuman : public ConfiguredHumanActionType {
public:
    HAT_AvoidHuman();
    std::shared_ptr<HumanAction> try_initiate(obj_human& human, Rng& rng) const override;
};
class HAT_AttackMonster : public ConfiguredHumanActionType {
public:
    HAT_AttackMonster();
    std::shared_ptr<HumanAction> try_initiate(obj_human& human, Rng& rng) const override;
};
class HAT_AttackHuman : public ConfiguredHumanActionType {
public:
    HAT_AttackHuman();
    std::shared_ptr<HumanAction> try_initiate(obj_human& human, Rng& rng) const override;
};
class HAT_ExchangeWithHuman : public ConfiguredHumanActionType {
public:
    HAT_ExchangeWithHuman();
    std::shared_ptr<HumanAction> try_initiate(obj_human& human, Rng& rng) const override;
};
class HAT_Explore : public ConfiguredHumanActionType {
public:
    HAT_Explore();
    std::shared_ptr<HumanAction> try_initiate(obj_human& human, Rng& rng) const override;
};

}  // namespace qm
