/*
 * Builds, copies, reads and writes trait records: it draws a record from ranges with a caller's
 * generator, reads ranges from a configuration struct, lists every combination of given values and
 * turns a record into a struct value. The functions keep no state of their own. Whether a drawn
 * record can be reproduced depends only on the generator's state on entry.
 */
#include "trial/personality_traits.h"

#include <string>

namespace qm {

// This takes exactly five values from `rng`. Every later draw from the same generator therefore
// depends on this call having run, so drawing three records in a row uses fifteen draws in a fixed
// order.
PersonalityTraits personality_traits_from_ranges(const PersonalityTraitRanges& ranges, Rng& rng) {
    PersonalityTraits traits;
    // One statement per draw: the order of the draws is part of the trial's reproducibility.
    traits.openness = rng.rng_random_range(ranges.openness[0], ranges.openness[1]);
    traits.conscientiousness = rng.rng_random_range(ranges.conscientiousness[0], ranges.conscientiousness[1]);
    traits.extraversion = rng.rng_random_range(ranges.extraversion[0], ranges.extraversion[1]);
    traits.agreeableness = rng.rng_random_range(ranges.agreeableness[0], ranges.agreeableness[1]);
    traits.neuroticism = rng.rng_random_range(ranges.neuroticism[0], ranges.neuroticism[1]);
    return traits;
}

PersonalityTraits personality_traits_copied(const PersonalityTraits& traits) {
    return PersonalityTraits{traits.openness, traits.conscientiousness, traits.extraversion, traits.agreeableness,
                             traits.neuroticism};
}

namespace {

// Each element is converted with to_real. Elements after the second are ignored, and nothing
// checks that the first is not above the second.
std::array<double, 2> range_of(const engine::RValue& record, const char* name) {
    const engine::RValue value = record.struct_value().get(name);
    if (!value.is_array() || value.array_value().size() < 2)
        throw engine::PlatformError(std::string("The trait range \"") + name + "\" is not a [min, max] array.");
    const auto& pair = value.array_value();
    return {pair[0].to_real(), pair[1].to_real()};
}

}  // namespace

// The traits are read in a fixed order and the first bad one raises. The error therefore names the
// earliest malformed trait, and no partial ranges record is returned.
PersonalityTraitRanges personality_trait_ranges_from_value(const engine::RValue& record) {
    if (!record.is_struct()) throw engine::PlatformError("A trait-range record is not a struct.");
    PersonalityTraitRanges ranges;
    ranges.openness = range_of(record, "openness");
    ranges.conscientiousness = range_of(record, "conscientiousness");
    ranges.extraversion = range_of(record, "extraversion");
    ranges.agreeableness = range_of(record, "agreeableness");
    ranges.neuroticism = range_of(record, "neuroticism");
    return ranges;
}

// The number of records is the product of the list sizes. For example, lists of sizes 2, 3, 1, 1
// and 2 give 12 records, and any empty list gives none. Each record is its own allocation, so
// changing one leaves the others as they are.
std::vector<std::shared_ptr<PersonalityTraits>> personality_traits_make_all_permutations(
    const std::vector<double>& openness_values, const std::vector<double>& conscientiousness_values,
    const std::vector<double>& extraversion_values, const std::vector<double>& agreeableness_values,
    const std::vector<double>& neuroticism_values) {
    std::vector<std::shared_ptr<PersonalityTraits>> all;
    for (double o : openness_values)
        for (double c : conscientiousness_values)
            for (double e : extraversion_values)
                for (double a : agreeableness_values)
                    for (double n : neuroticism_values)
                        all.push_back(std::make_shared<PersonalityTraits>(PersonalityTraits{o, c, e, a, n}));
    return all;
}

// The field names written here are the ones the CSV columns are built from, prefixed with
// "traits.".
engine::RValue personality_traits_to_value(const PersonalityTraits& traits) {
    engine::RValue record = engine::RValue::record("PersonalityTraits");
    auto& s = record.struct_value();
    s.set("openness", traits.openness);
    s.set("conscientiousness", traits.conscientiousness);
    s.set("extraversion", traits.extraversion);
    s.set("agreeableness", traits.agreeableness);
    s.set("neuroticism", traits.neuroticism);
    return record;
}

}  // namespace qm
