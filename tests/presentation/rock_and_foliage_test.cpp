/*
 * Tests for the rock and foliage decorations. The fixture registers the decoration objects, swaps
 * the two static-world renderer factories for an empty FakeRenderer, and enters a room with one
 * "Instances" layer where `make` creates instances at cell centres. Each test builds a level from
 * text rows, seeds an Rng and calls initialize. It then checks the items kept, the number of rng
 * draws used (counted by draws_between), the hole flags, the recorded draw calls or the renderers'
 * statics_changed flags. TearDown ends the game and puts the saved factories back, so later tests
 * see the real renderers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/gfx/draw_record.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/room.h"
#include "presentation/decoration_items.h"
#include "presentation/obj_foliage.h"
#include "presentation/obj_rock.h"
#include "presentation/static_world_renderer.h"
#include "world/ground_tileset.h"
#include "world/level.h"
#include "world/level_cell_type.h"

namespace qm {
namespace {

Level level_of(const std::vector<std::string>& rows) {
    // The static lambda runs initialize_level_cell_types only on the first call, so the cell types
    // are set up once per process however many levels the tests build.
    static const bool types = [] {
        initialize_level_cell_types();
        return true;
    }();
    (void)types;
    // level_from_lines fills this vector with warnings; the tests ignore them.
    std::vector<std::string> warnings;
    return level_from_lines(rows, std::string("t"), warnings);
}

// Number of draws an rng made since it had `seed`.
int draws_between(double seed, const Rng& after) {
    // Replays a fresh Rng from the same seed one draw at a time until its state equals `after`.
    // This works because each rng_random call advances `seed` deterministically.
    Rng counter(seed);
    for (int n = 0; n < 1000; ++n) {
        if (counter.seed == after.seed) return n;
        counter.rng_random(1);
    }
    // Returns -1 when the states do not meet within 1000 draws, which fails any count check below.
    return -1;
}

// Joins Instance and StaticWorldRenderer so the tests can read statics_changed without running any
// real renderer code.
class FakeRenderer : public engine::Instance, public StaticWorldRenderer {};

class RockAndFoliageTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_rock_and_foliage_objects();
        // object_register returns the factories it replaces; TearDown restores them by index in
        // this same order.
        saved_ = {engine::object_register<FakeRenderer>(engine::obj::obj_obstacles_renderer),
                  engine::object_register<FakeRenderer>(engine::obj::obj_entity_shadow_renderer)};
        engine::RoomDefinition room;
        room.name = "rm_trial";
        engine::Layer layer;
        layer.name = "Instances";
        room.layers.push_back(layer);
        engine::rooms_set({room});
        engine::room_enter(0);
    }
    void TearDown() override {
        // Instances are ended and collected before the factories are restored, so the fake
        // renderers are gone before the real ones come back.
        engine::instances_end_game();
        engine::instances_collect();
        engine::game_end_reset();
        engine::object_set_factory(engine::obj::obj_obstacles_renderer, saved_[0]);
        engine::object_set_factory(engine::obj::obj_entity_shadow_renderer, saved_[1]);
    }
    template <class T>
    std::shared_ptr<T> make(engine::ObjectIndex object, int cx, int cy) {
        // A cell maps to its centre pixel, 64 per cell plus 32: cell (2, 1) becomes (160, 96).
        return engine::instance_create_layer_as<T>(cx * 64 + 32, cy * 64 + 32, "Instances", object);
    }
    std::vector<engine::ObjectFactory> saved_;
};

TEST_F(RockAndFoliageTest, PositionTable) {
    const auto& p = decoration_positions();
    ASSERT_EQ(p.size(), 12u);
    EXPECT_DOUBLE_EQ(p[0].xx, 0.2);
    EXPECT_DOUBLE_EQ(p[0].yy, 0.3);
    EXPECT_NEAR(p[2].yy, 1.1, 1e-9);
    EXPECT_NEAR(p[11].xx, 0.8, 1e-9);
    EXPECT_NEAR(p[11].yy, 1.1, 1e-9);
    EXPECT_NEAR(p[3].xx, 0.4, 1e-9);
}

TEST_F(RockAndFoliageTest, OpenNeighboursKeepEveryItem) {
    const Level level = level_of({"     ", "     ", "     "});
    {
        auto rock = make<obj_rock>(engine::obj::obj_rock, 2, 1);
        Rng rng(1000);
        rock->initialize(level, rng);
        EXPECT_EQ(rock->rocks.size(), 12u);
        // Matches the formula checked in the next test: 1 + 12 + 24 + 2 × 12 kept items = 61 for a
        // rock. For foliage, 12 + 24 + 3 × 12 = 72.
        EXPECT_EQ(draws_between(1000, rng), 61);
        // Items are kept in ascending yy order.
        for (std::size_t i = 1; i < rock->rocks.size(); ++i) EXPECT_LE(rock->rocks[i - 1].yy, rock->rocks[i].yy);
        for (const RockItem& item : rock->rocks) {
            EXPECT_TRUE(item.sprite == 20 || item.sprite == 29 || item.sprite == 57 || item.sprite == 55);
            EXPECT_TRUE(item.xscale == -1 || item.xscale == 1);
        }
    }
    {
        auto foliage = make<obj_foliage>(engine::obj::obj_foliage, 2, 1);
        Rng rng(2000);
        foliage->initialize(level, rng);
        EXPECT_EQ(foliage->foliages.size(), 12u);
        EXPECT_EQ(draws_between(2000, rng), 72);
        EXPECT_FALSE(foliage->below_is_hole || foliage->above_is_hole || foliage->left_is_hole || foliage->right_is_hole);
        for (const FoliageItem& item : foliage->foliages)
            EXPECT_TRUE(item.blend == 8834283 || item.blend == 7384004 || item.blend == 6131363 || item.blend == 5340303);
    }
}

TEST_F(RockAndFoliageTest, ItemsNearHolesAndEdgesAreDropped) {
    // Last row: below counts as a hole, so no item of the lowest row of positions (38.4 - jitter) survives.
    const Level level = level_of({"x   ", " s  ", "  r "});
    for (int trial = 0; trial < 20; ++trial) {
        auto rock = make<obj_rock>(engine::obj::obj_rock, 2, 2);
        // Seeds are spaced 7919 apart so the 20 trials see different jitter.
        Rng rock_rng(trial * 7919.0);
        rock->initialize(level, rock_rng);
        for (const RockItem& item : rock->rocks) EXPECT_LT(item.yy, 15);
        // A rock makes one more draw than foliage before its per-item draws, then two per kept
        // item. Foliage takes three per kept item, so dropped items change the count.
        EXPECT_EQ(draws_between(trial * 7919.0, rock_rng), 1 + 12 + 24 + 2 * static_cast<int>(rock->rocks.size()));

        auto foliage = make<obj_foliage>(engine::obj::obj_foliage, 1, 1);
        Rng foliage_rng(trial * 7919.0);
        foliage->initialize(level, foliage_rng);
        EXPECT_TRUE(foliage->left_is_hole == false);
        EXPECT_TRUE(foliage->above_is_hole == false);  // (1, 0) is blank; only (0, 0) is a hole
        EXPECT_EQ(draws_between(trial * 7919.0, foliage_rng), 12 + 24 + 3 * static_cast<int>(foliage->foliages.size()));
    }
    // Cell (0, 0) is on the level's top-left edge: off-level neighbours count as holes, so above
    // and left are set. The blank cells to its right and below are not holes.
    auto corner = make<obj_foliage>(engine::obj::obj_foliage, 0, 0);
    Rng rng(5);
    corner->initialize(level, rng);
    EXPECT_TRUE(corner->above_is_hole);
    EXPECT_TRUE(corner->left_is_hole);
    EXPECT_FALSE(corner->right_is_hole);
    EXPECT_FALSE(corner->below_is_hole);
    // Items on the sides facing holes must not reach past these offsets.
    for (const FoliageItem& item : corner->foliages) {
        EXPECT_GT(item.yy, -10);
        EXPECT_GT(item.xx, -8);
    }
    auto beside_hole = make<obj_foliage>(engine::obj::obj_foliage, 1, 0);
    // Reusing rng after the corner's draws is fine here because only the hole flags are checked.
    beside_hole->initialize(level, rng);
    EXPECT_TRUE(beside_hole->left_is_hole);  // (0, 0) is a hole
}

TEST_F(RockAndFoliageTest, SeedZeroRockDrawsItsFirstSprite) {
    const Level level = level_of({"r "});
    auto rock = make<obj_rock>(engine::obj::obj_rock, 0, 0);
    Rng rng(0);
    rock->initialize(level, rng);
    // Seed 0 picks 20, the first of the four rock sprites allowed above.
    EXPECT_EQ(rock->sprite_index, 20);
}

TEST_F(RockAndFoliageTest, SecondInitializeReplacesTheItems) {
    const Level level = level_of({"   ", "   ", "   "});
    auto rock = make<obj_rock>(engine::obj::obj_rock, 1, 1);
    Rng first(1), second(99);
    rock->initialize(level, first);
    // A second initialize must give exactly what a fresh instance with the same seed gives. This
    // shows the old items are cleared rather than appended to.
    rock->initialize(level, second);
    auto fresh = make<obj_rock>(engine::obj::obj_rock, 1, 1);
    Rng again(99);
    fresh->initialize(level, again);
    ASSERT_EQ(rock->rocks.size(), fresh->rocks.size());
    for (std::size_t i = 0; i < rock->rocks.size(); ++i) {
        EXPECT_EQ(rock->rocks[i].xx, fresh->rocks[i].xx);
        EXPECT_EQ(rock->rocks[i].yy, fresh->rocks[i].yy);
        EXPECT_EQ(rock->rocks[i].sprite, fresh->rocks[i].sprite);
    }
}

TEST_F(RockAndFoliageTest, DrawPutsEveryItemRelativeToThePoint) {
    const Level level = level_of({"   ", "   ", "   "});
    auto foliage = make<obj_foliage>(engine::obj::obj_foliage, 1, 1);
    engine::draw_record_start();
    foliage->draw(100, 200);
    // Before initialize there are no items, so draw records nothing.
    EXPECT_TRUE(engine::draw_record_take().empty());  // nothing before initialize
    Rng rng(31);
    foliage->initialize(level, rng);
    foliage->draw(100, 200);
    const auto calls = engine::draw_record_take();
    engine::draw_record_stop();
    // One draw_sprite_ext per item, in stored order, at the given point plus the item's offset.
    // Scale is 0.8, mirrored by the item's xscale.
    ASSERT_EQ(calls.size(), foliage->foliages.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const FoliageItem& item = foliage->foliages[i];
        EXPECT_EQ(calls[i].call, "draw_sprite_ext");
        ASSERT_GE(calls[i].args.size(), 9u);
        EXPECT_EQ(calls[i].args[0], item.sprite);
        EXPECT_DOUBLE_EQ(calls[i].args[2], 100 + item.xx);
        EXPECT_DOUBLE_EQ(calls[i].args[3], 200 + item.yy);
        EXPECT_DOUBLE_EQ(calls[i].args[4], item.xscale * 0.8);
        EXPECT_DOUBLE_EQ(calls[i].args[5], 0.8);
        EXPECT_EQ(calls[i].args[7], item.blend);
    }
}

TEST_F(RockAndFoliageTest, CreateAndCleanUpMarkTheStaticWorldChanged) {
    // Both renderers exist before the rock, so its creation can flag them.
    auto obstacles = engine::instance_create_depth_as<FakeRenderer>(0, 0, 0, engine::obj::obj_obstacles_renderer);
    auto shadows = engine::instance_create_depth_as<FakeRenderer>(0, 0, 0, engine::obj::obj_entity_shadow_renderer);
    auto rock = make<obj_rock>(engine::obj::obj_rock, 0, 0);
    EXPECT_TRUE(obstacles->statics_changed);
    EXPECT_TRUE(shadows->statics_changed);
    // Flags are reset so the checks below see only the effect of destroying the rock.
    obstacles->statics_changed = shadows->statics_changed = false;
    engine::instance_destroy(*rock);
    EXPECT_TRUE(obstacles->statics_changed);
    EXPECT_TRUE(shadows->statics_changed);
}

}  // namespace
}  // namespace qm
