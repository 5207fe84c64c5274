// The platform's list: a growable sequence of values read by position (0-based); a position outside the list
// reads as undefined.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/rvalue.h"

namespace engine {

class DsList {
public:
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }

    void add(RValue value) { items_.push_back(std::move(value)); }
    // The value at the position (truncated toward zero); undefined outside the list.
    RValue find_value(double position) const;
    // Inserts before the position; a position outside 0..size() is ignored.
    void insert(double position, RValue value);
    // Removes the value at the position; a position outside the list is ignored.
    void remove(double position);
    // Replaces the value at a position inside the list; false when the position is outside.
    bool replace(double position, RValue value);
    // The position of the first value equal to `value` (the platform's value comparison); -1 when none is.
    int find_index(const RValue& value) const;
    // Sorts ascending (descending when `ascending` is false): numbers before strings, numbers by value, strings
    // by their bytes; the sort is stable, and other kinds keep their order after the strings.
    void sort(bool ascending);

    const std::vector<RValue>& items() const { return items_; }
    std::vector<RValue>& items() { return items_; }

private:
    std::vector<RValue> items_;
};

}  // namespace engine
