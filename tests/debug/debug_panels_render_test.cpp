// The debug-settings and game-speed panels as the game draws them over a trial, with a hovered row and the
// "Infinite" preset chosen, drawn offscreen and compared with a golden picture in tests/debug/golden
// (QM_UPDATE_GOLDENS=1 rewrites it; look at it before committing).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "../startup/render_support.h"
#include "../trial/trial_world_fixture.h"
#include "debug/obj_debug_menu.h"
#include "debug/obj_debug_time_control_menu.h"
#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/surface.h"
#include "engine/input/input.h"
#include "engine/paths.h"
#include "engine/text/font.h"
#include "menu/common_menu_configurations.h"
#include "presentation/obj_cursor.h"
#include "startup/debug_settings.h"
#include "startup/fonts.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

struct DebugPanelsRender : test::TrialWorld {
    static constexpr int W = 600, H = 400;
    std::shared_ptr<DebugSettings> saved_debugs = Debugs;
    fs::path user_dir = fs::temp_directory_path() / ("qm_panels_render_" + std::to_string(std::random_device()()));
    int canvas = -1;
    std::array<std::string, 2> saved_fonts;

    DebugPanelsRender() {
        std::string error;
        EXPECT_TRUE(engine::graphics_start({engine::VideoMode::Offscreen, W, H, "panels"}, error)) << error;
        EXPECT_TRUE(engine::assets_load(engine::assets_dir(), error)) << error;
        engine::display_set_gui_size(W, H);
        engine::draw_reset_state();
        if (!CommonMenuController) initialize_common_menu_configurations();
        // The shipped menu face, as start-up sets it, for this test only.
        saved_fonts = {FontJosefinSans, CommonMenuStyle->font_name};
        FontJosefinSans = engine::font_get_name(fnt_josefin_sans);
        CommonMenuStyle->font_name = FontJosefinSans;
        fs::create_directories(user_dir);
        engine::set_user_data_dir(user_dir.string());
        Debugs = std::make_shared<DebugSettings>();
        Debugs->show_ids = false;
        scope.add<obj_debug_menu>(engine::obj::obj_debug_menu);
        scope.add<obj_debug_time_control_menu>(engine::obj::obj_debug_time_control_menu);
        scope.add<obj_cursor>(engine::obj::obj_cursor);
        canvas = engine::surface_create(W, H);
    }
    ~DebugPanelsRender() override {
        FontJosefinSans = saved_fonts[0];
        CommonMenuStyle->font_name = saved_fonts[1];
        engine::instances_end_game();
        engine::instances_collect();
        engine::input_reset();
        engine::input_latch();
        Debugs = saved_debugs;
        engine::display_set_gui_size(-1, -1);
        engine::graphics_stop();
        engine::set_user_data_dir("");
        std::error_code ignored;
        fs::remove_all(user_dir, ignored);
    }
};

TEST_F(DebugPanelsRender, BothPanelsWithAHoveredRowAndTheInfinitePreset) {
    Configs = test::test_configs(100);
    auto trial = make_trial({"p   "}, 1, false, 2);
    auto settings = engine::instance_create_depth_as<obj_debug_menu>(0, 0, 0, engine::obj::obj_debug_menu);
    auto speed = engine::instance_create_depth_as<obj_debug_time_control_menu>(
        0, 0, 0, engine::obj::obj_debug_time_control_menu);
    speed->game_speed = -1;
    // The pointer rests on "Exploration ranges", the widest label beside its box.
    engine::input_reset();
    engine::input_mouse_move(60, 160);
    engine::input_latch();
    for (int k = 0; k < 6; ++k) {
        settings->on_step();
        speed->on_step();
    }
    ASSERT_TRUE(engine::surface_set_target(canvas));
    // A busy world behind the panels: they must read over light and dark alike.
    engine::draw_clear_alpha(engine::colour_make_rgb(46, 52, 64), 1);
    for (int i = 0; i < 6; ++i)
        engine::draw_rectangle_colour(i * 100, 0, i * 100 + 50, H, 0xFFFFFF, 0xFFFFFF, 0x3A9A4A, 0x3A9A4A, false);
    settings->on_draw_gui_end();
    speed->on_draw_gui_end();
    engine::surface_reset_target();
    test::expect_picture_matches_golden(std::string(QM_SOURCE_DIR) + "/tests/debug/golden", "debug_panels", W, H,
                                        engine::gfx::surface_read_pixels(canvas, 0, 0, W, H));
}

}  // namespace
}  // namespace qm
