// The platform's grid: width x height cells, each a value (0 in a new grid), addressed by (x, y) with both
// truncated toward zero; a cell outside the grid reads as undefined and is not written.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/rvalue.h"

namespace engine {

class DsGrid {
public:
    // A negative or non-finite size counts as 0.
    DsGrid(double width, double height);

    int width() const { return width_; }
    int height() const { return height_; }
    RValue get(double x, double y) const;
    // False when (x, y) is outside the grid.
    bool set(double x, double y, RValue value);
    // Sets every cell to `value`.
    void clear(const RValue& value);
    // Changes the size; cells inside both sizes keep their values, new cells hold 0.
    void resize(double width, double height);

private:
    // The index of a cell, or -1 outside.
    long long index(double x, double y) const;
    int width_ = 0;
    int height_ = 0;
    std::vector<RValue> cells_;  // row-major: y * width + x
};

}  // namespace engine
