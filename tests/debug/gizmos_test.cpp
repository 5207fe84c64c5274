#include "debug/gizmos.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "debug/obj_dbw_gizmos_drawer.h"
#include "debug_draw_support.h"
#include "engine/console.h"
#include "engine/layer.h"

namespace qm {
namespace {

class Gizmos : public test::DebugDrawWorld {
protected:
    std::shared_ptr<obj_gizmos> state = engine::instance_create_depth_as<obj_gizmos>(0, 0, 0, engine::obj::obj_gizmos);

    static std::vector<std::shared_ptr<obj_dbw_gizmos_drawer>> drawers() {
        std::vector<std::shared_ptr<obj_dbw_gizmos_drawer>> out;
        for (const auto& inst : engine::instances_of(engine::obj::obj_dbw_gizmos_drawer))
            out.push_back(std::dynamic_pointer_cast<obj_dbw_gizmos_drawer>(inst));
        return out;
    }
    std::shared_ptr<obj_dbw_gizmos_drawer> target() const {
        return engine::instance_get_as<obj_dbw_gizmos_drawer>(state->_target_drawer);
    }
    // Replays the drawer's queue as its Draw handler does and returns what was drawn.
    static std::vector<engine::DrawRecord> replay(obj_dbw_gizmos_drawer& drawer) {
        engine::draw_record_take();
        drawer.on_draw();
        return engine::draw_record_take();
    }
};

// A line queued before a colour change keeps the default colour; the two after it are drawn in the new colour;
// the queue is gone after its replay, and the drawing state is as it was before the replay.
TEST_F(Gizmos, ReplayDrawsEachCommandOnceInQueueOrderAndRestoresTheState) {
    gizmos_set_target_layer("Instances");
    auto drawer = target();
    ASSERT_TRUE(drawer);
    EXPECT_EQ(drawer->layer(), engine::layer_get_id("Instances"));
    EXPECT_EQ(drawer->gizmos, state->id());

    gizmos_draw_line(0, 0, 10, 0);
    gizmos_draw_set_color(255);
    gizmos_draw_line(0, 5, 10, 5);
    gizmos_draw_rectangle(1, 2, 3, 4, true);
    gizmos_draw_set_font(3);
    gizmos_draw_set_halign(2);
    gizmos_draw_set_alpha(0.5);
    gizmos_draw_text(7, 8, 12.5);
    ASSERT_EQ(drawer->_draw_commands.size(), 8u);

    const test::DebugDrawWorld::DrawState before{0x123456, engine::fa_center, engine::fa_bottom, 2, 0.75};
    set_draw_state(before);
    const std::vector<engine::DrawRecord> drawn = replay(*drawer);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].call, "draw_line_width_colour");
    EXPECT_EQ(drawn[0].args[5], 0xFFFFFF);
    EXPECT_EQ(drawn[0].alpha, 1);
    EXPECT_EQ(drawn[0].font, -1);
    EXPECT_EQ(drawn[1].args[5], 255);
    EXPECT_EQ(drawn[1].args[1], 5);
    EXPECT_EQ(drawn[2].call, "draw_rectangle_colour");
    EXPECT_EQ(drawn[2].args, (std::vector<double>{1, 2, 3, 4, 255, 255, 255, 255, 1}));
    EXPECT_EQ(drawn[3].call, "draw_text");
    EXPECT_EQ(drawn[3].text, "12.50");
    EXPECT_EQ(drawn[3].font, 3);
    EXPECT_EQ(drawn[3].alpha, 0.5);
    EXPECT_EQ(drawn[3].colour, 255);
    EXPECT_TRUE(drawer->_draw_commands.empty());
    EXPECT_EQ(draw_state(), before);

    // The next frame draws nothing unless queued again, and an empty queue touches no state.
    engine::draw_set_colour(0x654321);
    EXPECT_TRUE(replay(*drawer).empty());
    EXPECT_EQ(engine::draw_get_colour(), 0x654321);
}

// Every command type reaches its drawing operation with its fields in order; a type matches by value (a real
// 3 is a rectangle) and a record of no type is skipped but emptied with the rest.
TEST_F(Gizmos, EveryTypeReachesItsOperationAndUnknownTypesAreSkipped) {
    gizmos_set_target_layer("Instances");
    auto drawer = target();
    gizmos_draw_line_color(1, 2, 3, 4, 0x0000FF, 0x00FF00);
    gizmos_draw_circle(5, 6, 7, false);
    gizmos_draw_triangle(1, 2, 3, 4, 5, 6, true);
    gizmos_draw_sprite(60, 0, 9, 10);
    gizmos_push_draw_command(12);
    engine::RValue as_real = gizmos_push_draw_command(3.0);
    for (const char* f : {"x1", "y1", "x2", "y2"}) as_real.struct_value().set(f, 1.0);
    as_real.struct_value().set("outline", false);
    gizmos_draw_set_valign(1);
    gizmos_draw_text(0, 0, "v");

    const std::vector<engine::DrawRecord> drawn = replay(*drawer);
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[0].call, "draw_line_width_colour");
    EXPECT_EQ(drawn[0].args, (std::vector<double>{1, 2, 3, 4, 1, 0x0000FF, 0x00FF00}));
    EXPECT_EQ(drawn[1].call, "draw_circle_colour");
    EXPECT_EQ(drawn[1].args[0], 5);
    EXPECT_EQ(drawn[1].args[2], 7);
    EXPECT_EQ(drawn[1].args.back(), 0);  // filled
    EXPECT_EQ(drawn[2].call, "draw_triangle_colour");
    EXPECT_EQ(drawn[2].args[4], 5);
    EXPECT_EQ(drawn[2].args.back(), 1);  // outline
    EXPECT_EQ(drawn[3].call, "draw_sprite_ext");
    EXPECT_EQ(drawn[3].args[0], 60);
    EXPECT_EQ(drawn[3].args[2], 9);
    EXPECT_EQ(drawn[4].call, "draw_rectangle_colour");
    EXPECT_EQ(drawn[5].call, "draw_text");
    EXPECT_TRUE(drawer->_draw_commands.empty());
    EXPECT_EQ(engine::draw_get_valign(), engine::fa_top);
}

// One drawer per layer, whether the layer is named or given by id; each replays only its own queue, starting
// from the state object's defaults as they stand at that replay.
TEST_F(Gizmos, OneDrawerPerLayerEachWithItsOwnQueueFromTheCurrentDefaults) {
    gizmos_set_target_layer("Instances");
    gizmos_draw_line(0, 0, 1, 1);
    gizmos_set_target_layer(engine::layer_get_id("Instances"));
    gizmos_draw_line(0, 0, 2, 2);
    ASSERT_EQ(drawers().size(), 1u);
    auto low = target();
    gizmos_set_target_layer("Above");
    gizmos_draw_set_color(0x00FF00);
    gizmos_draw_line(0, 0, 3, 3);
    ASSERT_EQ(drawers().size(), 2u);
    auto high = target();
    EXPECT_EQ(high->layer(), engine::layer_get_id("Above"));
    EXPECT_EQ(low->_draw_commands.size(), 2u);
    EXPECT_EQ(high->_draw_commands.size(), 2u);

    state->default_color = 0x0000FF;
    const auto low_drawn = replay(*low);
    ASSERT_EQ(low_drawn.size(), 2u);
    EXPECT_EQ(low_drawn[0].args[5], 0x0000FF);
    EXPECT_EQ(low_drawn[1].args[2], 2);
    const auto high_drawn = replay(*high);
    ASSERT_EQ(high_drawn.size(), 1u);
    EXPECT_EQ(high_drawn[0].args[2], 3);
    EXPECT_EQ(high_drawn[0].args[5], 0x00FF00);

    // The colour set in one layer's replay does not carry into the next replay.
    gizmos_draw_line(0, 0, 4, 4);
    const auto again = replay(*high);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].args[5], 0x0000FF);
}

// Once the targeted drawer is gone, builders write into the shared dummy record and nothing is queued; the next
// targeting of the layer makes a new drawer in its place.
TEST_F(Gizmos, AGoneDrawerIsReplacedWhenItsLayerIsTargetedAgain) {
    gizmos_set_target_layer("Instances");
    const engine::InstanceId first = state->_target_drawer;
    engine::instance_destroy(first);
    gizmos_draw_line(11, 12, 13, 14);
    const engine::RValue dummy = gizmos_dummy_command();
    EXPECT_EQ(dummy.struct_value().get("x1").to_real(), 11);
    EXPECT_EQ(dummy.struct_value().get("y2").to_real(), 14);
    EXPECT_TRUE(drawers().empty());

    gizmos_set_target_layer("Instances");
    ASSERT_EQ(drawers().size(), 1u);
    EXPECT_NE(state->_target_drawer, first);
    EXPECT_EQ(state->_drawers_per_layer.at(engine::layer_get_id("Instances")), state->_target_drawer);
    gizmos_draw_line(1, 2, 3, 4);
    EXPECT_EQ(target()->_draw_commands.size(), 1u);
    // The dummy record is never queued.
    EXPECT_NE(target()->_draw_commands[0].identity(), gizmos_dummy_command().identity());
}

// Without a state object, or with a layer the room does not have, every builder returns normally, nothing is
// queued or drawn, and the missing layer is reported once.
TEST_F(Gizmos, NoStateObjectOrMissingLayerQueuesNothing) {
    std::vector<std::string> lines;
    engine::console_set_echo(false);
    const int listener = engine::console_add_listener([&](std::string_view line) { lines.emplace_back(line); });

    gizmos_set_target_layer("Instances");
    gizmos_set_target_layer("NoSuchLayer");
    gizmos_set_target_layer("NoSuchLayer");
    EXPECT_EQ(state->_target_drawer, engine::noone);
    gizmos_draw_circle(1, 2, 3, true);
    EXPECT_EQ(gizmos_dummy_command().struct_value().get("radius").to_real(), 3);
    for (const auto& d : drawers()) EXPECT_TRUE(d->_draw_commands.empty());
    int reports = 0;
    for (const std::string& line : lines) reports += line.find("NoSuchLayer") != std::string::npos;
    EXPECT_EQ(reports, 1);

    engine::instance_destroy(*state);
    gizmos_set_target_layer("Above");
    gizmos_draw_text(1, 2, "gone");
    EXPECT_EQ(gizmos_dummy_command().struct_value().get("string").to_string(), "gone");
    EXPECT_EQ(drawers().size(), 1u);

    engine::console_remove_listener(listener);
    engine::console_set_echo(true);
}

// A builder called with arguments left out stores undefined; replaying it raises the conversion error, and the
// queue is still emptied and the state restored, so the bad record does not come back every frame.
TEST_F(Gizmos, ARecordThatCannotBeDrawnStillEmptiesTheQueueAndRestoresTheState) {
    gizmos_set_target_layer("Instances");
    auto drawer = target();
    gizmos_draw_set_color(0x00FF00);
    gizmos_draw_line(1, 2);
    EXPECT_TRUE(drawer->_draw_commands[1].struct_value().get("x2").is_undefined());
    engine::draw_set_colour(0x111111);
    EXPECT_THROW(drawer->on_draw(), engine::PlatformError);
    EXPECT_TRUE(drawer->_draw_commands.empty());
    EXPECT_EQ(engine::draw_get_colour(), 0x111111);
}

}  // namespace
}  // namespace qm
