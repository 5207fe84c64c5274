/*
 * Copies and compares platform grids by handle, reading cells through the registry.
 */
#include "util/ds_grid_helpers.h"

#include "engine/ds_registry.h"

namespace qm {

int ds_grid_copied(int grid) {
    const engine::DsGrid& source = engine::ds_grid(grid);
    const int copy = engine::ds_grid_create(source.width(), source.height());
    // The new grid is created at the source's size, then the source's contents are assigned over
    // it.
    engine::ds_grid(copy) = engine::ds_grid(grid);
    return copy;
}

bool ds_grid_equals(int a, int b) {
    const engine::DsGrid& x = engine::ds_grid(a);
    const engine::DsGrid& y = engine::ds_grid(b);
    if (x.width() != y.width()) return false;
    if (x.height() != y.height()) return false;
    // Both grids have the same size here, so every index pair is in range for each.
    for (int i = 0; i < x.width(); ++i) {
        for (int j = 0; j < x.height(); ++j) {
            if (!engine::values_equal(x.get(i, j), y.get(i, j))) return false;
        }
    }
    return true;
}

}  // namespace qm
