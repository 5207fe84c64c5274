/*
 * Stores a grid as one row-major vector of width*height values. Every coordinate and size passes
 * through truncation and range checks first, so any double is accepted. Sizes go through grid_size
 * and coordinates through index, whose -1 makes get return undefined and set do nothing.
 */
#include "engine/ds_grid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int grid_size(double n) {
    // Sizes below 1 or not finite give 0. Others are truncated and capped at 1e8; for example, 2.7
    // gives 2 and 0.5 gives 0.
    if (!std::isfinite(n) || n < 1.0) return 0;
    return static_cast<int>(std::min(std::trunc(n), 1e8));
}

}  // namespace

DsGrid::DsGrid(double width, double height) : width_(grid_size(width)), height_(grid_size(height)) {
    cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), RValue(0.0));
}

long long DsGrid::index(double x, double y) const {
    if (!std::isfinite(x) || !std::isfinite(y)) return -1;
    // Truncation sends -0.5 to -0, which is not < 0, so it addresses row or column 0.
    const double tx = std::trunc(x), ty = std::trunc(y);
    if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) return -1;
    // Example: width 4 and (2.9, 1.2) truncate to (2, 1), giving index 1*4 + 2 = 6.
    return static_cast<long long>(ty) * width_ + static_cast<long long>(tx);
}

RValue DsGrid::get(double x, double y) const {
    const long long i = index(x, y);
    return i < 0 ? RValue() : cells_[static_cast<std::size_t>(i)];
}

bool DsGrid::set(double x, double y, RValue value) {
    const long long i = index(x, y);
    if (i < 0) return false;
    cells_[static_cast<std::size_t>(i)] = std::move(value);
    return true;
}

void DsGrid::clear(const RValue& value) {
    for (RValue& cell : cells_) cell = value;
}

void DsGrid::resize(double width, double height) {
    const int w = grid_size(width), h = grid_size(height);
    std::vector<RValue> cells(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), RValue(0.0));
    // Copies only the overlap of the two sizes. For example, going from 3x2 to 2x3 keeps columns
    // 0..1 of rows 0..1, and the rest hold 0.
    for (int y = 0; y < std::min(h, height_); ++y) {
        for (int x = 0; x < std::min(w, width_); ++x) {
            // Source cells are moved, not copied, because the old vector is dropped right after;
            // the source uses the old width and the target the new one.
            cells[static_cast<std::size_t>(y) * w + x] = std::move(cells_[static_cast<std::size_t>(y) * width_ + x]);
        }
    }
    width_ = w;
    height_ = h;
    cells_ = std::move(cells);
}

}  // namespace engine
