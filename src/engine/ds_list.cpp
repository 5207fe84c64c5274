/*
 * Implements the list over a std::vector. Each position argument goes through position_index and a
 * bounds check, so a bad position reads as undefined or is ignored. Sorting uses a stable order
 * that groups values into numbers, then strings, then all other kinds.
 */
#include "engine/ds_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A position as the platform reads it: truncated toward zero; -1 for anything that is not a finite number.
long long position_index(double position) {
    // Non-finite positions give -1, which every caller rejects.
    if (!std::isfinite(position)) return -1;
    // Truncation toward zero: 2.9 gives 2, and -0.5 gives 0, which is a valid position.
    return static_cast<long long>(std::trunc(position));
}

// Sort classes: numbers first, then strings, then everything else.
int sort_class(const RValue& v) {
    if (v.is_numeric()) return 0;
    if (v.is_string()) return 1;
    return 2;
}

double as_number(const RValue& v) {
    if (v.is_int64()) return static_cast<double>(v.int64_value());
    // Bools sort as 0 and 1, so true ties with 1.0 and keeps its input order relative to it.
    if (v.is_bool()) return v.bool_value() ? 1.0 : 0.0;
    return v.real_value();
}

bool sorts_before(const RValue& a, const RValue& b) {
    const int ca = sort_class(a), cb = sort_class(b);
    if (ca != cb) return ca < cb;
    if (ca == 0) return as_number(a) < as_number(b);
    if (ca == 1) return a.string_value() < b.string_value();  // std::string compares bytes as unsigned
    // Values of the other kinds never sort before one another, so the stable sort keeps their
    // order.
    return false;
}

}  // namespace

RValue DsList::find_value(double position) const {
    const long long i = position_index(position);
    if (i < 0 || static_cast<std::size_t>(i) >= items_.size()) return {};
    return items_[static_cast<std::size_t>(i)];
}

void DsList::insert(double position, RValue value) {
    const long long i = position_index(position);
    // Unlike the other methods, this accepts i == size(), which appends.
    if (i < 0 || static_cast<std::size_t>(i) > items_.size()) return;
    items_.insert(items_.begin() + i, std::move(value));
}

void DsList::remove(double position) {
    const long long i = position_index(position);
    if (i < 0 || static_cast<std::size_t>(i) >= items_.size()) return;
    items_.erase(items_.begin() + i);
}

bool DsList::replace(double position, RValue value) {
    const long long i = position_index(position);
    if (i < 0 || static_cast<std::size_t>(i) >= items_.size()) return false;
    items_[static_cast<std::size_t>(i)] = std::move(value);
    return true;
}

int DsList::find_index(const RValue& value) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (values_equal(items_[i], value)) return static_cast<int>(i);
    }
    return -1;
}

void DsList::sort(bool ascending) {
    if (ascending) {
        std::stable_sort(items_.begin(), items_.end(), sorts_before);
    } else {
        std::stable_sort(items_.begin(), items_.end(),
                         [](const RValue& a, const RValue& b) { return sorts_before(b, a); });
    }
}

}  // namespace engine
