/*
 * Keeps the set of globals expressions may read: the nine input names, seeded on first use, plus
 * any exposed later.
 */
#include "expr/expression_inputs.h"

#include <set>
#include <string>

namespace qm {

namespace {

constexpr std::string_view kInputNames[] = {"O", "C", "E", "A", "N", "ENERGY_LEVEL", "WEIGHT", "TIME", "DISTANCE"};

std::set<std::string, std::less<>>& visible_names() {
    static std::set<std::string, std::less<>> names(std::begin(kInputNames), std::end(kInputNames));
    return names;
}

}  // namespace

bool expression_global_visible(std::string_view name) { return visible_names().contains(name); }

// A name already present leaves the set unchanged.
void expose_global_to_expressions(std::string_view name) { visible_names().emplace(name); }

}  // namespace qm
