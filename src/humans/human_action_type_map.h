// A human's value per action type (its action weights, its movement speeds): a small map kept in the order the
// entries were set, so that anything that lists it (the debug views) lists it the same way every run. Looked up
// by the type's identity.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace qm {

class HumanActionType;

class HumanActionTypeMap {
public:
    // Sets the type's value, replacing an earlier one in its place.
    void set(const HumanActionType* type, double value);
    // The type's value; nullptr when the map has no entry for it.
    const double* find(const HumanActionType* type) const;
    // The type's value, or `missing` when there is none.
    double get(const HumanActionType* type, double missing = 0) const;
    bool contains(const HumanActionType* type) const { return find(type) != nullptr; }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    const std::vector<std::pair<const HumanActionType*, double>>& entries() const { return entries_; }

private:
    std::vector<std::pair<const HumanActionType*, double>> entries_;
};

}  // namespace qm
