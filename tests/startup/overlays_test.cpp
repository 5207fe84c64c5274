#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/sprite.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/text/font.h"
#include "engine/text/text_element.h"
#include "render_support.h"
#include "startup/fonts.h"
#include "startup/game_configurations.h"
#include "startup/loading_status.h"
#include "startup/main_hud.h"
#include "startup/startup_objects.h"
#include "startup/startup_services.h"
#include "startup/watermark.h"
#include "util/terminal.h"

namespace qm {
namespace {

using Level = StartupReportCapture::Line::Level;

// The overlays draw with the fonts of start-up; each test gets the offscreen canvas, the fonts and the objects.
class Overlays : public test::OffscreenCanvas {
protected:
    void SetUp() override {
        OffscreenCanvas::SetUp();
        initialize_fonts();
        register_startup_objects();
    }
    void TearDown() override {
        engine::instances_end_game();
        engine::instances_collect();
        Configs.reset();
        OffscreenCanvas::TearDown();
    }
};

TEST_F(Overlays, FontsFillTheirRolesAndASecondCallIsReported) {
    EXPECT_EQ(FontTerminal, engine::font_get_name(fnt_terminal));
    EXPECT_EQ(FontTerminalOutlined, FontTerminal + "_outlined");
    EXPECT_EQ(FontConsoleMediumBoldOutlined, FontConsoleMediumBold + "_outlined");
    EXPECT_EQ(FontConsoleBoldOutlined, FontConsoleBold + "_outlined");
    for (const std::string* name : {&FontTerminalOutlined, &FontConsoleMediumBoldOutlined, &FontConsoleBoldOutlined,
                                    &FontJosefinSans, &FontJosefinSansSmallBold, &FontConsoleSmall})
        EXPECT_TRUE(engine::font_name_known(*name)) << *name;
    EXPECT_EQ(engine::scribble_font_style_face(FontJosefinSans, 1), FontJosefinSansBold);

    StartupReportCapture capture;
    initialize_fonts();  // SetUp made the first call of this test program already, or an earlier test did
    EXPECT_TRUE(capture.has(Level::Error, "Function that was supposed to be called only once was called more"));
    EXPECT_TRUE(engine::font_name_known(FontTerminalOutlined));  // baked again under the same name
}

TEST_F(Overlays, LoadingOverlayShowsOnlyItsLatestText) {
    auto status = engine::instance_create_depth_as<obj_loading_status>(0, 0, 0, engine::obj::obj_loading_status);
    status->on_draw_gui_end();
    EXPECT_FALSE(anything_drawn());  // nothing before any set
    status->set("Loading...");
    status->clear();
    status->on_draw_gui_end();
    EXPECT_FALSE(anything_drawn());  // nothing after clear

    status->set("Connecting...");
    status->set("Loading...\n3/8");  // only the second text, a box round both lines
    status->on_draw_gui_end();
    expect_matches("loading_status");
}

TEST_F(Overlays, WatermarkText) {
    EXPECT_EQ(watermark_text("2.1", "/", std::nullopt), "GAME: 1.0.0.0\nCONFIG: 2.1\nSERVER: /");
    EXPECT_EQ(watermark_text("2.1", "https://lab.example/", std::string("level_7")),
              "GAME: 1.0.0.0\nCONFIG: 2.1\nSERVER: https://lab.example/\nlevel_7");
}

TEST_F(Overlays, WatermarkFollowsTheTrialAndRebuildsOnlyOnChange) {
    auto config = std::make_shared<GameConfigurations>();
    config->configuration_version = "2.1";
    Configs = config;
    std::optional<std::string> level;
    watermark_trial_level_name = [&] { return level; };

    auto mark = engine::instance_create_depth_as<obj_watermark>(0, 0, 0, engine::obj::obj_watermark);
    EXPECT_FALSE(mark->text);
    mark->on_step();
    EXPECT_EQ(mark->text, "GAME: 1.0.0.0\nCONFIG: 2.1\nSERVER: /");
    const engine::TextElement* first = mark->scrib.get();
    mark->on_step();
    EXPECT_EQ(mark->scrib.get(), first);  // same text: the element is kept

    level = "level_7";
    mark->on_step();
    EXPECT_EQ(mark->text, "GAME: 1.0.0.0\nCONFIG: 2.1\nSERVER: /\nlevel_7");
    mark->on_draw_gui_end();
    expect_matches("watermark");
    // The log's newest line ends above the four lines of the watermark, which stand 5 pixels off the bottom.
    const double gui_height = engine::display_get_gui_height();
    EXPECT_LE(gui_height - terminal_bottom_margin, mark->scrib->get_top(gui_height - 5));

    level.reset();  // the trial is gone
    mark->on_step();
    EXPECT_EQ(mark->text, "GAME: 1.0.0.0\nCONFIG: 2.1\nSERVER: /");
    watermark_trial_level_name = [] { return std::nullopt; };
}

// Moves the mouse to a GUI position and latches the frame's input, with the left button as given.
void frame_input(double gui_x, double gui_y, bool press, bool release = false) {
    engine::input_mouse_move(gui_x * engine::window_get_width() / engine::display_get_gui_width(),
                             gui_y * engine::window_get_height() / engine::display_get_gui_height());
    if (press) engine::input_mouse_button_event(engine::mb_left, true);
    if (release) engine::input_mouse_button_event(engine::mb_left, false);
    engine::input_latch();
}

TEST_F(Overlays, VolumeButtonPlacementHoverAndToggle) {
    engine::display_set_gui_size(1600, 900);
    std::vector<int> cursors;
    volume_button_cursor_set = [&](int cursor) { cursors.push_back(cursor); };
    engine::audio_set_master_gain(0, 0.5);

    auto hud = engine::instance_create_depth_as<obj_main_hud>(0, 0, 0, engine::obj::obj_main_hud);
    const double sw = engine::sprite_get_width(spr_sound_off), sh = engine::sprite_get_height(spr_sound_off);
    frame_input(0, 0, false);
    hud->on_step();
    EXPECT_EQ(hud->volume_x1, 1600 - 30 - sw);
    EXPECT_EQ(hud->volume_y1, 900 - 30 - sh);
    EXPECT_EQ(hud->volume_x2, 1570);
    EXPECT_EQ(hud->volume_y2, 870);
    EXPECT_FALSE(hud->volume_hovered);
    EXPECT_TRUE(cursors.empty());

    frame_input(1570, 870, false);  // the bottom-right edge counts
    hud->on_step();
    EXPECT_TRUE(hud->volume_hovered);
    EXPECT_EQ(cursors, std::vector<int>{engine::cr_handpoint});

    frame_input(1550, 850, true);  // a gain between 0 and 1 counts as on: the first click mutes
    hud->on_step();
    EXPECT_EQ(engine::audio_get_master_gain(0), 0);
    frame_input(1550, 850, false);  // held down: no second toggle
    hud->on_step();
    EXPECT_EQ(engine::audio_get_master_gain(0), 0);
    frame_input(1550, 850, false, true);
    hud->on_step();
    frame_input(1550, 850, true);  // unmuted at full gain
    hud->on_step();
    EXPECT_EQ(engine::audio_get_master_gain(0), 1);
    frame_input(1571, 850, true);  // off the button: no toggle
    hud->on_step();
    EXPECT_FALSE(hud->volume_hovered);
    EXPECT_EQ(engine::audio_get_master_gain(0), 1);
    volume_button_cursor_set = [](int cursor) { engine::cursor_set(cursor); };
}

TEST_F(Overlays, VolumeButtonDrawsBothStates) {
    auto hud = engine::instance_create_depth_as<obj_main_hud>(0, 0, 0, engine::obj::obj_main_hud);
    volume_button_cursor_set = [](int) {};
    engine::audio_set_master_gain(0, 1);
    frame_input(0, 0, false);
    hud->on_step();
    hud->on_draw_gui_end();  // sound on, not hovered: half transparent

    // The same button drawn again 60 pixels to the left, muted and hovered.
    engine::display_set_gui_size(W - 60, H);
    engine::audio_set_master_gain(0, 0);
    frame_input(W - 60 - 30 - 5, H - 30 - 5, false);
    hud->on_step();
    EXPECT_TRUE(hud->volume_hovered);
    hud->on_draw_gui_end();
    engine::display_set_gui_size(W, H);
    expect_matches("volume_button");
    volume_button_cursor_set = [](int cursor) { engine::cursor_set(cursor); };
}

}  // namespace
}  // namespace qm
