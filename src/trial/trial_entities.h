// What a trial needs of the entities that live in it. The creatures and humans are built above this folder, so
// the trial reaches them through these small interfaces (which their classes implement) and through the text
// functions they install, never through their headers.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/instance.h"
#include "trial/personality_traits.h"

namespace qm {

// A human: takes a copy of the traits and re-evaluates what depends on them.
class TrialTraitsReceiver {
public:
    virtual ~TrialTraitsReceiver() = default;
    virtual void set_traits(const PersonalityTraits& traits) = 0;
};

// An AI human: the digit of its level cell (0 to 9), or nullopt for a human of random type.
class TrialAiHuman {
public:
    virtual ~TrialAiHuman() = default;
    virtual std::optional<int> get_type_number() const = 0;
};

// A creature's energy, read by the trial from the player's human when the trial ends.
class TrialEnergySource {
public:
    virtual ~TrialEnergySource() = default;
    virtual double get_energy() const = 0;
    virtual double get_energy_max() const = 0;
};

// The entity's label for logs (with or without its colour markup), installed by the creatures. Until then the
// label is the plain "Entity(<id>)".
using EntityLabelFunction = std::function<std::string(const engine::Instance& entity, bool colour)>;
void set_entity_label_function(EntityLabelFunction function);
std::string trial_entity_label(const engine::Instance& entity, bool colour = true);

// The traits and action-weight report of a traits record, installed by the humans. Until then the report lists
// the five trait values.
using TraitsReportFunction = std::function<std::string(const PersonalityTraits& traits)>;
void set_traits_report_function(TraitsReportFunction function);
std::string trial_traits_report(const PersonalityTraits& traits);

}  // namespace qm
