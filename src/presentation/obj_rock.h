// Rock decoration: the scattered stones drawn over a rock cell. Made by the rock cell type at the cell centre;
// drawn by the obstacles renderer into its cached picture, not by a Draw handler of its own.
#pragma once

#include <vector>

#include "engine/instance.h"
#include "presentation/decoration_items.h"
#include "world/cell_spawning.h"

namespace qm {

class obj_rock : public engine::Instance, public LevelDecoration {
public:
    void on_create() override;
    void on_clean_up() override;

    // Draws the rock's looks from rng; reads the neighbouring cells of the level around its own cell.
    void initialize(const Level& level, Rng& rng) override;
    // Draws every item relative to (x, y), in order.
    void draw(double x, double y) const;

    std::vector<RockItem> rocks;
};

}  // namespace qm
