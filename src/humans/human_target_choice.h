// Two decisions in which a human looks at another entity: which instance an approach or avoid action aims at
// (a weighted draw among the candidates in sight, weighted by a configuration expression of the human's traits,
// its energy level and the candidate's distance normalised between the nearest and the farthest candidate), and
// whether the human strikes back at a creature that attacked it.
#pragma once

#include "creatures/creature_enums.h"
#include "engine/instance.h"
#include "random/rng.h"
#include "startup/config_expression.h"

namespace qm {

class obj_human;

// An instance of `object` (or of an object descending from it) other than the human, no farther than its
// sight_range, drawn with rng by the weights target_weight_fn(traits, energy level, normalised distance) gives;
// noone, without a draw, when no candidate has a positive weight. Reuses its storage between calls.
engine::InstanceId choose_action_target(obj_human& human, engine::ObjectIndex object,
                                        const ConfigExpression& target_weight_fn, Rng& rng);

// The human's answer to an attack: after a hit or a miss, one draw over 100 against the counter-attack chance
// for that kind of attacker; below it, the human attacks the attacker at once and the trial logs it. A flight
// draws nothing. The tick is not used.
void on_got_attacked(obj_human& human, engine::InstanceId attacker, FightOutcome outcome, double tick, Rng& rng);

}  // namespace qm
