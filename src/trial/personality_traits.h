// The five personality traits of a human (each from 0 to 1) and the ranges they are drawn from. The record lives
// here, below the humans, because trials, trial records and auto-runs carry it; the humans give it meaning.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/rvalue.h"
#include "random/rng.h"

namespace qm {

struct PersonalityTraits {
    double openness = 0;
    double conscientiousness = 0;
    double extraversion = 0;
    double agreeableness = 0;
    double neuroticism = 0;
};

// A [min, max] pair per trait.
struct PersonalityTraitRanges {
    std::array<double, 2> openness{};
    std::array<double, 2> conscientiousness{};
    std::array<double, 2> extraversion{};
    std::array<double, 2> agreeableness{};
    std::array<double, 2> neuroticism{};
};

// Each trait drawn with rng_random_range from its range, in the order openness, conscientiousness,
// extraversion, agreeableness, neuroticism (five draws).
PersonalityTraits personality_traits_from_ranges(const PersonalityTraitRanges& ranges, Rng& rng);

// A new record with the same five values; the two share nothing afterwards, so a holder of one (a menu, an
// auto-run's permutation) can change it without reaching the other.
PersonalityTraits personality_traits_copied(const PersonalityTraits& traits);

// A ranges record read from a configuration value: a struct with the five trait fields, each a [min, max]
// array. A missing or malformed part raises engine::PlatformError naming the trait.
PersonalityTraitRanges personality_trait_ranges_from_value(const engine::RValue& record);

// One new record for every combination of one value from each list: openness outermost (varying slowest),
// neuroticism innermost (varying fastest). Records of one combination are shared by the callers that keep them.
std::vector<std::shared_ptr<PersonalityTraits>> personality_traits_make_all_permutations(
    const std::vector<double>& openness_values, const std::vector<double>& conscientiousness_values,
    const std::vector<double>& extraversion_values, const std::vector<double>& agreeableness_values,
    const std::vector<double>& neuroticism_values);

// The record as a struct value with the five fields in order (constructor name "PersonalityTraits").
engine::RValue personality_traits_to_value(const PersonalityTraits& traits);

}  // namespace qm
