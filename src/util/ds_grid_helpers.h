// Copies and comparison of platform grids by handle.
#pragma once

namespace qm {

// A new grid of the same size holding the same cells; the caller owns it.
int ds_grid_copied(int grid);
// Same width and height, and every pair of cells equal by the platform's value comparison.
bool ds_grid_equals(int a, int b);

}  // namespace qm
