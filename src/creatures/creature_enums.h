// The small value sets of creatures: the one-shot animation a creature shows, and the outcome of one attack.
// Both travel as plain integers (event arguments, sampler values), so their values are fixed.
#pragma once

#include <cstdint>

namespace qm {

enum CreatureAnimation : int64_t {
    CA_attack = 0,
    CA_attack_missed = 1,
    CA_duck = 2,
    CA_hurt = 3,
    CA_exchange = 4,
};

enum FightOutcome : int64_t {
    FO_hit = 0,
    FO_miss = 1,
    FO_flee = 2,
};

}  // namespace qm
