#include "debug/obj_debug_fps_meter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "debug_draw_support.h"
#include "engine/gfx/asset_manifest.h"

namespace qm {
namespace {

class FpsMeter : public test::DebugDrawWorld {
protected:
    std::shared_ptr<obj_debug_fps_meter> meter =
        engine::instance_create_depth_as<obj_debug_fps_meter>(0, 0, 0, engine::obj::obj_debug_fps_meter);
};

// Ten steps sample, the eleventh publishes the averages of those ten without sampling: averages change every
// 11 steps, each from its own window.
TEST_F(FpsMeter, AveragesArePublishedEveryEleventhStepFromTheTenBefore) {
    for (int step = 1; step <= 10; ++step) {
        meter->accumulate(step, 100 + step);
        EXPECT_EQ(meter->fps_average, 0) << step;
        EXPECT_EQ(meter->fps_cumulator_counter, step);
    }
    meter->accumulate(1000, 1000);  // publishes; this sample is not taken
    EXPECT_DOUBLE_EQ(meter->fps_average, 5.5);
    EXPECT_DOUBLE_EQ(meter->fps_real_average, 105.5);
    EXPECT_EQ(meter->fps_cumulator_counter, 0);
    EXPECT_EQ(meter->fps_cumulative, 0);

    for (int step = 1; step <= 10; ++step) meter->accumulate(60, 300);
    EXPECT_DOUBLE_EQ(meter->fps_average, 5.5);
    meter->accumulate(0, 0);
    EXPECT_DOUBLE_EQ(meter->fps_average, 60);
    EXPECT_DOUBLE_EQ(meter->fps_real_average, 300);
    EXPECT_EQ(meter->text(), "60\n300");
}

// The warning colours test the unrounded averages; a low frame rate wins over low headroom.
TEST_F(FpsMeter, TextAndColourFollowTheUnroundedAverages) {
    struct Case {
        double fps, fps_real;
        const char* text;
        int colour;
    };
    const std::vector<Case> cases = {
        {0, 0, "0\n0", kFpsMeterLowColour},
        {60, 300, "60\n300", kFpsMeterNormalColour},
        {29.7, 300, "30\n300", kFpsMeterLowColour},
        {30, 300, "30\n300", kFpsMeterNormalColour},
        {30, 60, "30\n60", kFpsMeterNoHeadroomColour},
        {45, 60.4, "45\n60", kFpsMeterNormalColour},
        {20, 50, "20\n50", kFpsMeterLowColour},
        {59.5, 120.5, "60\n120", kFpsMeterNormalColour},  // halves round to even
    };
    for (const Case& c : cases) {
        meter->fps_average = c.fps;
        meter->fps_real_average = c.fps_real;
        EXPECT_EQ(meter->text(), c.text) << c.fps << " " << c.fps_real;
        EXPECT_EQ(meter->text_colour(), c.colour) << c.fps << " " << c.fps_real;
    }
}

// A dark box whose left edge follows the text's width, right edge at GUI width - 3 and top at 18, then the text
// right-aligned at (GUI width - 5, 20) in font 1; the state is left set.
TEST_F(FpsMeter, DrawsTheBoxThenTheTextAtTheTopRight) {
    std::string error;
    ASSERT_TRUE(engine::assets_load(engine::assets_dir(), error)) << error;
    engine::display_set_gui_size(1600, 900);
    meter->fps_average = 60;
    meter->fps_real_average = 55;
    engine::draw_record_take();
    meter->on_draw_gui_end();
    const std::vector<engine::DrawRecord> drawn = engine::draw_record_take();
    ASSERT_EQ(drawn.size(), 2u);
    engine::draw_set_font(kFpsMeterFont);
    const double w = engine::string_width("60\n55"), h = engine::string_height("60\n55");
    ASSERT_GT(w, 0);
    EXPECT_EQ(drawn[0].call, "draw_rectangle_colour");
    EXPECT_EQ(drawn[0].args, (std::vector<double>{1595 - w - 5, 18, 1597, 20 + h, kFpsMeterBoxColour,
                                                  kFpsMeterBoxColour, kFpsMeterBoxColour, kFpsMeterBoxColour, 0}));
    EXPECT_EQ(drawn[1].call, "draw_text");
    EXPECT_EQ(drawn[1].args, (std::vector<double>{1595, 20}));
    EXPECT_EQ(drawn[1].text, "60\n55");
    EXPECT_EQ(drawn[1].colour, kFpsMeterNoHeadroomColour);
    EXPECT_EQ(drawn[1].font, kFpsMeterFont);
    EXPECT_EQ(engine::draw_get_halign(), engine::fa_right);
    EXPECT_EQ(engine::draw_get_valign(), engine::fa_top);
}

}  // namespace
}  // namespace qm
