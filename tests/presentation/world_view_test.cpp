#include <gtest/gtest.h>

#include <vector>

#include "engine/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/graphics.h"
#include "engine/input/cursor.h"
#include "engine/layer.h"
#include "engine/room.h"
#include "presentation/obj_camera.h"
#include "presentation/obj_cursor.h"
#include "presentation/obj_player_marker.h"
#include "world_test_support.h"

namespace qm {
namespace {

using test::PresentationWorld;
using test::ShadowCaster;

using CameraTest = PresentationWorld;
using CursorTest = PresentationWorld;
using PlayerMarker = PresentationWorld;

// A 1600 x 900 window: the terrain is centred, the view only ever enlarged at the window's aspect, and a margin of
// 150 (times the aspect across) added below and to the right.
TEST(CameraFrame, FitsTheTerrainAtTheWindowsAspect) {
    struct Case {
        int cells_w, cells_h;  // 0: no terrain
        double x, y, w, h;
    };
    const std::vector<Case> cases{
        {0, 0, 0, 0, 1866.6667, 1050},           {20, 12, -160, -66, 1866.6667, 1050},
        {40, 20, 0, -80, 2826.6667, 1590},       {20, 30, -1066.6667, 0, 3680, 2070},
        {25, 14, 0, -2, 1866.6667, 1050},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.cells_w << "x" << k.cells_h);
        const ViewFrame v = k.cells_w ? camera_frame_view(1600, 900, &k.cells_w, &k.cells_h)
                                      : camera_frame_view(1600, 900, nullptr, nullptr);
        EXPECT_NEAR(v.x, k.x, 1e-3);
        EXPECT_NEAR(v.y, k.y, 1e-3);
        EXPECT_NEAR(v.width, k.w, 1e-3);
        EXPECT_NEAR(v.height, k.h, 1e-3);
    }
    // A window of 0 x 0 counts as 1 x 1 (aspect 1).
    const ViewFrame v = camera_frame_view(0, 0, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(v.width, 151);
    EXPECT_DOUBLE_EQ(v.height, 151);
}

// Each Step sets view 0's camera from the current trial's terrain; the trial room's background takes the
// configured colour with or without "#", and other rooms' backgrounds are left alone.
TEST_F(CameraTest, StepFramesViewZeroAndRoomStartTintsTheTrialRoom) {
    auto camera = engine::instance_create_depth_as<obj_camera>(0, 0, 0, engine::obj::obj_camera);
    make_trial(std::vector<std::string>(30, std::string(20, ' ')), false);
    camera->on_step();
    const int cam = engine::view_get_camera(0);
    ASSERT_NE(cam, -1);
    const int ww = std::max(1, engine::window_get_width()), wh = std::max(1, engine::window_get_height());
    const int tw = 20, th = 30;
    const ViewFrame want = camera_frame_view(ww, wh, &tw, &th);
    EXPECT_DOUBLE_EQ(engine::camera_get_view_width(cam), want.width);
    EXPECT_DOUBLE_EQ(engine::camera_get_view_height(cam), want.height);
    EXPECT_DOUBLE_EQ(engine::camera_get_view_y(cam), want.y);
    EXPECT_GE(engine::camera_get_view_height(cam), 30 * 64);

    auto configs = std::make_shared<GameConfigurations>(*Configs);
    const auto background = [] {
        return engine::layer_background_find(engine::layer_background_get_id(engine::layer_get_id("Background")));
    };
    for (const char* text : {"#3366CC", "3366CC"}) {
        configs->level_background_color = text;
        Configs = configs;
        ASSERT_TRUE(background());
        background()->blend = 0xFFFFFF;
        camera->on_room_start();
        EXPECT_EQ(background()->blend, 0xCC6633u) << text;
    }
    engine::room_enter(engine::room_init);
    background()->blend = 0xFFFFFF;
    camera->on_room_start();
    EXPECT_EQ(background()->blend, 0xFFFFFFu);
}

// The frame's last request is applied at End Step; a frame without one sets the default; without any request no
// cursor object exists.
TEST_F(CursorTest, TheLastRequestOfAFrameOrTheDefault) {
    engine::window_set_cursor(engine::cr_beam);
    EXPECT_EQ(engine::instance_number(engine::obj::obj_cursor), 0);
    EXPECT_EQ(engine::window_get_cursor(), engine::cr_beam);
    const std::vector<std::vector<int>> frames{{engine::cr_handpoint}, {engine::cr_handpoint}, {},
                                               {engine::cr_handpoint, engine::cr_drag}, {}};
    const std::vector<int> shown{engine::cr_handpoint, engine::cr_handpoint, engine::cr_default, engine::cr_drag,
                                 engine::cr_default};
    for (std::size_t f = 0; f < frames.size(); ++f) {
        for (const int c : frames[f]) cursor_set(c);
        engine::with_instances(engine::obj::obj_cursor, [](engine::Instance& i) { i.on_end_step(); });
        EXPECT_EQ(engine::window_get_cursor(), shown[f]) << f;
    }
    EXPECT_EQ(engine::instance_number(engine::obj::obj_cursor), 1);
    engine::window_set_cursor(engine::cr_default);
}

// The marker follows the player; before the start it is shown by one flag and pulses between 40 and 44, from the
// start on by the other flag at 42.
TEST_F(PlayerMarker, MarkerFollowsThePlayerByTheTwoFlags) {
    make_trial({"   "}, false);
    auto player = engine::instance_create_depth_as<ShadowCaster>(80, 90, 0, engine::obj::obj_creature);
    auto marker = engine::instance_create_depth_as<obj_player_highlight>(0, 0, 0, engine::obj::obj_player_highlight);
    marker->set_variable("player", engine::RValue(static_cast<double>(player->id())));
    auto configs = std::make_shared<GameConfigurations>(*Configs);
    struct Case {
        TrialState state;
        bool at_beginning, while_playing, visible;
    };
    for (const Case& k : {Case{TS_CREATED, true, false, true}, Case{TS_INITIALIZED, false, true, false},
                          Case{TS_RUNNING, true, false, false}, Case{TS_ENDED, false, true, true}}) {
        configs->show_player_marker_at_beginning = k.at_beginning;
        configs->show_player_marker_while_playing = k.while_playing;
        Configs = configs;
        Trial->state = k.state;
        marker->visible = !k.visible;
        marker->on_end_step();
        EXPECT_EQ(marker->visible, k.visible) << k.state;
        EXPECT_EQ(marker->x, 80);
        EXPECT_EQ(marker->y, 90);
    }
    double low = 100, high = 0;
    for (int t = 0; t < 700; t += 7) {
        const double s = obj_player_highlight::half_width(false, t);
        low = std::min(low, s);
        high = std::max(high, s);
        EXPECT_EQ(obj_player_highlight::half_width(true, t), 42);
    }
    EXPECT_EQ(low, 40);
    EXPECT_EQ(high, 44);
}

// The crosshair halves its distance to the target each End Step and is visible while away; when the target goes
// it returns to the player and hides within 10 pixels; without the player it removes itself.
TEST_F(PlayerMarker, CrosshairGlidesToItsTargetAndBack) {
    make_trial({"   "}, false);
    auto player = engine::instance_create_depth_as<ShadowCaster>(0, 0, 0, engine::obj::obj_creature);
    auto food = engine::instance_create_depth_as<ShadowCaster>(100, 0, 0, engine::obj::obj_food);
    auto crosshair = engine::instance_create_depth_as<obj_player_crosshair>(0, 0, 0, engine::obj::obj_player_crosshair);
    crosshair->set_variable("player", engine::RValue(static_cast<double>(player->id())));
    crosshair->on_end_step();
    EXPECT_FALSE(crosshair->visible);  // resting on the player
    EXPECT_EQ(crosshair->target_entity, player->id());

    crosshair->set_variable("target_entity", engine::RValue(static_cast<double>(food->id())));
    for (const double distance : {50.0, 25.0, 12.5}) {
        crosshair->on_end_step();
        EXPECT_DOUBLE_EQ(100 - crosshair->x, distance);
        EXPECT_TRUE(crosshair->visible);
    }
    engine::instance_destroy(*food);
    crosshair->on_end_step();
    EXPECT_EQ(crosshair->target_entity, player->id());
    EXPECT_DOUBLE_EQ(crosshair->x, 87.5 / 2);
    EXPECT_TRUE(crosshair->visible);
    int steps = 1;
    while (crosshair->visible && steps < 20) {
        crosshair->on_end_step();
        ++steps;
    }
    EXPECT_FALSE(crosshair->visible);
    EXPECT_LT(crosshair->x, 10);
    EXPECT_GE(crosshair->x * 2, 10);  // it hides at the first step within 10 pixels

    engine::instance_destroy(*player);
    crosshair->on_end_step();
    EXPECT_FALSE(crosshair->exists());
}

}  // namespace
}  // namespace qm
