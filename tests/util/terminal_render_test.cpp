// The terminal drawn over a scene in the offscreen mode, compared with a golden picture in tests/util/golden.
// QM_UPDATE_GOLDENS=1 rewrites the golden (review it before committing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/image_io.h"
#include "engine/gfx/surface.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "util/terminal.h"

namespace {

// Draws the debug terminal over a scene in the offscreen video mode and checks the pixels against
// a stored picture. Setup starts graphics, loads assets, swaps in the terminal object factory and
// creates the terminal. The scene is drawn to its own surface, and the terminal prints ten lines,
// settles and draws into that surface. The pixels are read before everything is torn down, and
// small per-channel differences from the stored picture are allowed.
const std::string kGolden = std::string(QM_SOURCE_DIR) + "/tests/util/golden/terminal.png";

TEST(TerminalRender, NewestLinesAboveTheBottomMarginOverAScene) {
    constexpr int W = 320, H = 180;
    std::string error;
    ASSERT_TRUE(engine::graphics_start({engine::VideoMode::Offscreen, W, H, "terminal"}, error)) << error;
    ASSERT_TRUE(engine::assets_load(engine::assets_dir(), error)) << error;
    engine::draw_reset_state();
    engine::display_set_gui_size(W, H);
    // The previous factory for obj_terminal is kept so it can be put back at the end;
    // register_terminal_object then installs the terminal's own factory.
    const engine::ObjectFactory saved = engine::object_set_factory(engine::obj::obj_terminal, {});
    qm::register_terminal_object();
    qm::terminal_font = "fnt_terminal";
    qm::create_terminal();

    const int canvas = engine::surface_create(W, H);
    ASSERT_GE(canvas, 0);
    // All drawing until surface_reset_target goes to this surface, so the terminal's GUI drawing
    // lands on top of the scene.
    ASSERT_TRUE(engine::surface_set_target(canvas));
    // The scene: a dark ground with two blocks, as a room would show behind the GUI layer.
    engine::draw_clear_alpha(engine::colour_make_rgb(40, 60, 40), 1);
    engine::draw_set_colour(engine::colour_make_rgb(120, 90, 60));
    engine::draw_rectangle(30, 20, 150, 90, false);
    engine::draw_set_colour(engine::colour_make_rgb(60, 80, 140));
    engine::draw_rectangle(180, 60, 300, 150, false);

    for (int i = 0; i < 8; ++i) qm::DebugTerminal->println("2024_03_05_14_07_0" + std::to_string(i) + " line " + std::to_string(i));
    qm::DebugTerminal->println("[#dddd55]Warning:[/c] 2024_03_05_14_07_09 M");
    qm::DebugTerminal->println("[#dd5555]Error:[/c] 2024_03_05_14_07_09 E");
    for (int i = 0; i < 40; ++i) qm::DebugTerminal->on_step();  // the slide-in has settled
    qm::DebugTerminal->on_draw_gui_end();
    engine::surface_reset_target();
    // Pixels are read as four bytes each while graphics is still running; teardown follows.
    const auto actual = engine::gfx::surface_read_pixels(canvas, 0, 0, W, H);

    engine::instances_end_game();
    engine::instances_collect();
    // Instances are ended and collected before the terminal pointer is reset, and the saved
    // factory goes back before graphics_stop.
    qm::DebugTerminal.reset();
    engine::object_set_factory(engine::obj::obj_terminal, saved);
    engine::graphics_stop();

    const char* update = std::getenv("QM_UPDATE_GOLDENS");
    // Only the exact value "1" rewrites the stored picture, and the test then returns without
    // comparing.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(kGolden).parent_path());
        ASSERT_TRUE(engine::gfx::save_png(kGolden, W, H, actual));
        return;
    }
    int gw = 0, gh = 0;
    std::vector<uint8_t> expected;
    ASSERT_TRUE(engine::gfx::load_png(kGolden, gw, gh, expected, error)) << error;
    ASSERT_EQ(gw, W);
    ASSERT_EQ(gh, H);
    int off = 0, worst = 0;
    for (std::size_t i = 0; i < actual.size(); i += 4) {
        int d = 0;
        // A pixel's difference is its largest channel difference.
        for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(actual[i + c]) - int(expected[i + c])));
        worst = std::max(worst, d);
        if (d > 6) ++off;
    }
    // The test fails if any channel is off by more than 24, or if more than W*H/200 = 288 pixels
    // are off by more than 6; the actual picture is then saved for inspection.
    if (worst > 24 || off > W * H / 200) {
        std::filesystem::create_directories("render_failures");
        engine::gfx::save_png("render_failures/terminal.actual.png", W, H, actual);
        ADD_FAILURE() << off << " pixels differ, worst by " << worst << "; see render_failures/terminal.actual.png";
    }
}

}  // namespace
