/*
 * Keeps the two installable text functions in function-local statics and falls back to built-in
 * text while none is installed.
 */
#include "trial/trial_entities.h"

#include <fmt/format.h>

#include <utility>

namespace qm {

namespace {

// Being function-local, the static is built on first use, so an installer called from another
// file's static initialisation still finds it ready.
EntityLabelFunction& label_function() {
    static EntityLabelFunction f;
    return f;
}

TraitsReportFunction& report_function() {
    static TraitsReportFunction f;
    return f;
}

}  // namespace

void set_entity_label_function(EntityLabelFunction function) { label_function() = std::move(function); }

std::string trial_entity_label(const engine::Instance& entity, bool colour) {
    // The test is for an empty function, so installing an empty one brings the fallback back.
    if (label_function()) return label_function()(entity, colour);
    return fmt::format("Entity({})", entity.id());
}

void set_traits_report_function(TraitsReportFunction function) { report_function() = std::move(function); }

std::string trial_traits_report(const PersonalityTraits& traits) {
    if (report_function()) return report_function()(traits);
    // Each trait is shown with two decimals on its own line, so 0.5 shows as "openness: 0.50".
    return fmt::format("openness: {:.2f}\nconscientiousness: {:.2f}\nextraversion: {:.2f}\nagreeableness: {:.2f}\n"
                       "neuroticism: {:.2f}",
                       traits.openness, traits.conscientiousness, traits.extraversion, traits.agreeableness,
                       traits.neuroticism);
}

}  // namespace qm
