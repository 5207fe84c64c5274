// Walking up to something: to a food item, which the human eats on arrival, or to a cell next to a monster or
// another human, which ends the approach. The monster and human approaches give up when the target leaves the
// human's sight; the food approach has no sight limit. None of them draws from the trial's generator.
#pragma once

#include "humans/human_action.h"

namespace qm {

// Closer than this (in room pixels) to its food, a human eats it.
inline constexpr double eating_distance = 32;
// The two eating sounds, played one after the other outside auto-runs.
inline constexpr int snd_eat_first = 25;
inline constexpr int snd_eat_second = 3;

struct HA_ApproachFood : HumanAction {
    explicit HA_ApproachFood(engine::InstanceId target);
    engine::InstanceId target_food;

    bool tick(obj_human& human, double tick, Rng& rng) override;
    bool equals(const HumanAction& other) const override;
    std::vector<engine::InstanceId> instance_fields() const override { return {target_food}; }
};

struct HA_ApproachMonster : HumanAction {
    explicit HA_ApproachMonster(engine::InstanceId target);
    engine::InstanceId target_monster;

    bool tick(obj_human& human, double tick, Rng& rng) override;
    bool equals(const HumanAction& other) const override;
    std::vector<engine::InstanceId> instance_fields() const override { return {target_monster}; }
};

struct HA_ApproachHuman : HumanAction {
    explicit HA_ApproachHuman(engine::InstanceId target);
    engine::InstanceId target_human;

    bool tick(obj_human& human, double tick, Rng& rng) override;
    bool equals(const HumanAction& other) const override;
    std::vector<engine::InstanceId> instance_fields() const override { return {target_human}; }
};

// Whether the cells under two room positions differ by at most one column and at most one row (the same cell
// included).
bool positions_in_neighbouring_cells(double x1, double y1, double x2, double y2);

}  // namespace qm
