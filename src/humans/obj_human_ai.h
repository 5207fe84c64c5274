// An AI-controlled human. Its level cell gives it a type number (or none), which picks the trait ranges its
// traits are drawn from when the trial starts. Types 1 and 2 show a speech bubble from their creation until the
// trial runs.
#pragma once

#include <optional>

#include "engine/instance.h"
#include "humans/obj_human.h"
#include "trial/trial_entities.h"
#include "world/cell_spawning.h"

namespace qm {

// The content sprites of the bubbles that types 1 and 2 show before the trial runs.
inline constexpr int spr_initial_bubble_type_1 = 16;
inline constexpr int spr_initial_bubble_type_2 = 21;

class obj_human_ai : public obj_human, public TrialAiHuman, public HumanAiSpawnTarget {
public:
    // The digit of its level cell (0 to 9), or none for a human of random type.
    std::optional<int> type_number;
    // The bubble of types 1 and 2 while the trial has not started, or noone.
    engine::InstanceId initial_speech_bubble = engine::noone;

    void on_create() override;
    void on_step() override;

    // Stores the type number and, outside auto-runs and only while a trial exists, shows the bubble of its type.
    void human_ai_initialize(std::optional<int> type_number_arg) override;
    void on_initial_bubble_created(engine::InstanceId bubble);
    std::optional<int> get_type_number() const override { return type_number; }

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
    void field_names(std::vector<std::string>& names) const override;
};

}  // namespace qm
