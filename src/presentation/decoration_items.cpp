#include "presentation/decoration_items.h"

#include <algorithm>

#include "engine/compare.h"
#include "engine/maths.h"
#include "random/random_deck.h"
#include "world/level.h"
#include "world/level_cell_type.h"

namespace qm {

namespace {

// What sets rocks and foliage apart.
struct Scatter {
    int jitter_x_min, jitter_x_max;
    int jitter_y_min, jitter_y_max;
    double left_limit, right_limit;  // dropped when that side is a hole and xx is at or beyond it
};
constexpr double below_limit = 15;
constexpr double above_limit = -10;
constexpr Scatter rock_scatter = {-8, 8, -4, 8, -12, 12};
constexpr Scatter foliage_scatter = {-20, 20, -8, 16, -8, 8};

template <class T, std::size_t N>
T choose(Rng& rng, const std::array<T, N>& values) {
    return *rng.rng_choose(std::vector<T>(values.begin(), values.end()));
}

// Deals the twelve positions in shuffled order, jitters each and calls make_item for every one that stays.
template <class Item, class MakeItem>
std::vector<Item> scatter_items(const DecorationHoleFlags& holes, const Scatter& s, Rng& rng, MakeItem make_item) {
    std::vector<Item> items;
    RandomDeck<DecorationPosition> deck = random_deck_from_array(decoration_positions());
    const std::size_t n = decoration_positions().size();
    for (std::size_t i = 0; i < n; ++i) {
        const DecorationPosition pos = deck.draw_one(rng);
        const double xx = engine::lerp(-32, 32, pos.xx) + rng.rng_irandom_range(s.jitter_x_min, s.jitter_x_max);
        const double yy = engine::lerp(-32, 32, pos.yy) + rng.rng_irandom_range(s.jitter_y_min, s.jitter_y_max);
        if ((holes.below && engine::ge(yy, below_limit)) || (holes.above && engine::le(yy, above_limit)) ||
            (holes.left && engine::le(xx, s.left_limit)) || (holes.right && engine::ge(xx, s.right_limit)))
            continue;
        items.push_back(make_item(xx, yy));
    }
    // Lower items cover the ones above them; equal heights keep their dealing order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.yy < b.yy; });
    return items;
}

}  // namespace

const std::vector<DecorationPosition>& decoration_positions() {
    static const std::vector<DecorationPosition> positions = [] {
        std::vector<DecorationPosition> p;
        // Stepped by repeated addition with the tolerant comparison, so 0.8 and 1.1 are included.
        for (double xx = 0.2; engine::le(xx, 0.8); xx += 0.2)
            for (double yy = 0.3; engine::le(yy, 1.1); yy += 0.4) p.push_back({xx, yy});
        return p;
    }();
    return positions;
}

DecorationHoleFlags decoration_hole_flags(const Level& level, int cx, int cy) {
    const auto is_hole = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= level.width || y >= level.height) return true;  // past the level's edge
        return level.cells[y][x].type == LCT_hole;
    };
    return {is_hole(cx, cy + 1), is_hole(cx, cy - 1), is_hole(cx - 1, cy), is_hole(cx + 1, cy)};
}

int rock_sprite_draw(Rng& rng) { return choose(rng, rock_sprites); }

std::vector<RockItem> rock_items(const DecorationHoleFlags& holes, Rng& rng) {
    return scatter_items<RockItem>(holes, rock_scatter, rng, [&](double xx, double yy) {
        RockItem item;
        item.xx = xx;
        item.yy = yy;
        item.sprite = choose(rng, rock_sprites);
        item.xscale = choose(rng, std::array<double, 2>{-1, 1});
        return item;
    });
}

std::vector<FoliageItem> foliage_items(const DecorationHoleFlags& holes, Rng& rng) {
    return scatter_items<FoliageItem>(holes, foliage_scatter, rng, [&](double xx, double yy) {
        FoliageItem item;
        item.xx = xx;
        item.yy = yy;
        item.sprite = choose(rng, foliage_sprites);
        item.xscale = choose(rng, std::array<double, 2>{-1, 1});
        item.blend = choose(rng, foliage_blends);
        return item;
    });
}

}  // namespace qm
