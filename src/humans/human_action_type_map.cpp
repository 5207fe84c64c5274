#include "humans/human_action_type_map.h"

namespace qm {

void HumanActionTypeMap::set(const HumanActionType* type, double value) {
    for (auto& entry : entries_) {
        if (entry.first == type) {
            entry.second = value;
            return;
        }
    }
    entries_.emplace_back(type, value);
}

const double* HumanActionTypeMap::find(const HumanActionType* type) const {
    for (const auto& entry : entries_)
        if (entry.first == type) return &entry.second;
    return nullptr;
}

double HumanActionTypeMap::get(const HumanActionType* type, double missing) const {
    const double* value = find(type);
    return value ? *value : missing;
}

}  // namespace qm
