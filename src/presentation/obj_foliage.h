// Foliage decoration: the tinted bushes drawn over a sand cell. Made by the sand cell type at the cell centre;
// drawn by the obstacles renderer into its cached picture; the shadow renderer reads its hole flags.
#pragma once

#include <vector>

#include "engine/instance.h"
#include "presentation/decoration_items.h"
#include "world/cell_spawning.h"

namespace qm {

class obj_foliage : public engine::Instance, public LevelDecoration {
public:
    void on_create() override;
    void on_clean_up() override;

    void initialize(const Level& level, Rng& rng) override;
    void draw(double x, double y) const;

    std::vector<FoliageItem> foliages;
    bool below_is_hole = false;
    bool above_is_hole = false;
    bool left_is_hole = false;
    bool right_is_hole = false;
};

// Registers the classes of obj_rock and obj_foliage with the object table.
void register_rock_and_foliage_objects();

}  // namespace qm
