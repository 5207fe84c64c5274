/*
 * Checks obj_food inside the CreatureWorld fixture: what creation sets, the bobbing offset from
 * the free function food_bob_offset, what on_step and on_draw produce, and how destroying a food
 * changes the instance registry's searches. The draw test starts a headless graphics backend and
 * records drawing calls, so on_draw is checked through the arguments of each draw_sprite_ext call.
 */
#include "creatures/obj_food.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "creature_world.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/draw_record.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/shader.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/asset_get_index.h"
#include "util/conversions.h"

namespace qm {
namespace {

struct FoodTest : test::CreatureWorld {};

TEST_F(FoodTest, FoodIsAnEntityDrawnAtFourTenthsOfItsSize) {
    make_trial({"   "}, false);
    auto food = make<obj_food>(engine::obj::obj_food, 96, 32);
    EXPECT_EQ(food->image_xscale, 0.4);
    EXPECT_EQ(food->image_yscale, 0.4);
    EXPECT_EQ(food->id_hash, int_hash(static_cast<double>(food->id())));
    EXPECT_EQ(food->sprite_index, engine::asset_get_index("spr_food"));
    EXPECT_TRUE(Trial->ticker.handlers.empty());  // no tick handler: food has no simulation state
}

TEST_F(FoodTest, BobbingSwingsBetweenFourPixelsUpAndRestWithAPhaseAndPeriodFromTheHash) {
    const double pi = 3.141592653589793;
    struct Case {
        double time_ms;
        int64_t hash;
        double offset;
    };
    // Hash 0: -2 - 2 sin(t / 300). Hash 250: r = 50, phase 0.25 ms, period 2 pi 350 ms.
    for (const Case& k : {Case{0, 0, -2}, Case{300 * pi / 2, 0, -4}, Case{300 * 3 * pi / 2, 0, 0},
                          Case{350 * pi / 2 - 0.25, 250, -4}, Case{350 * 3 * pi / 2 - 0.25, 250, 0}}) {
        SCOPED_TRACE(std::to_string(k.time_ms) + " " + std::to_string(k.hash));
        // In the second case t / 300 = pi / 2, so sin = 1 and the offset is -2 - 2 = -4. The hash
        // 250 cases subtract the 0.25 ms phase so the sine reaches the same peak and trough
        // angles.
        EXPECT_NEAR(food_bob_offset(k.time_ms, k.hash), k.offset, 1e-9);
    }
}

TEST_F(FoodTest, StepSetsTheOffsetsAndDrawPutsFourDarkCopiesUnderTheBody) {
    std::string error;
    // Recording drawing calls needs graphics started. Headless mode opens no window, and the
    // backend is stopped again once the calls are taken.
    ASSERT_TRUE(engine::graphics_start({engine::VideoMode::Headless, 320, 200, "t"}, error)) << error;
    make_trial({"   "}, false);
    auto food = make<obj_food>(engine::obj::obj_food, 96, 32);
    food->fixed_draw_offset_x = 5;
    food->on_step();
    // Step overwrites the horizontal offset, here 5, and keeps the vertical one within the bobbing
    // range of -4 to 0.
    EXPECT_EQ(food->fixed_draw_offset_x, 0);
    EXPECT_GE(food->fixed_draw_offset_y, -4);
    EXPECT_LE(food->fixed_draw_offset_y, 0);
    food->fixed_draw_offset_y = -3.6;  // drawn at the rounded position 28
    engine::draw_record_start();
    food->on_draw();
    std::vector<engine::DrawRecord> calls;
    // Only the sprite calls are kept, so other recorded calls do not shift the indices checked
    // below.
    for (auto& record : engine::draw_record_take())
        if (record.call == "draw_sprite_ext") calls.push_back(record);
    engine::draw_record_stop();
    engine::shader_reset();
    engine::graphics_stop();
    ASSERT_EQ(calls.size(), 5u);
    // Four copies, each 2 pixels left, right, up and down of the rounded position (96, 28), in
    // that order, and then the body itself.
    const double expected[5][2] = {{94, 28}, {98, 28}, {96, 26}, {96, 30}, {96, 28}};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].args[2], expected[i][0]);
        EXPECT_EQ(calls[i].args[3], expected[i][1]);
        EXPECT_EQ(calls[i].args[4], 0.4);
        EXPECT_EQ(calls[i].shader >= 0, i < 4);  // the copies in the flat colour, the body in its own
    }
}

TEST_F(FoodTest, EatenFoodLeavesEverySearchAtOnceAndCannotBeEatenTwice) {
    make_trial({"   "}, true);
    const auto near = engine::instance_create_layer(96, 32, "Instances", engine::obj::obj_food);
    const auto far = engine::instance_create_layer(160, 32, "Instances", engine::obj::obj_food);
    EXPECT_EQ(engine::instance_nearest(96, 32, engine::obj::obj_food), near);
    engine::instance_destroy(near);  // eating a food destroys it
    EXPECT_EQ(engine::instance_number(engine::obj::obj_food), 1);
    EXPECT_EQ(engine::instance_nearest(96, 32, engine::obj::obj_food), far);
    // Destroying an id that is already gone changes nothing, and the count stays at 1.
    engine::instance_destroy(near);  // a second eater finds nothing left to eat
    EXPECT_EQ(engine::instance_number(engine::obj::obj_food), 1);
}

}  // namespace
}  // namespace qm
