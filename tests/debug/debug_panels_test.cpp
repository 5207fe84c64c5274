// The two debug panels: the debug-settings checkboxes over the saved settings, and the game-speed override of
// the running trial.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "../trial/trial_world_fixture.h"
#include "debug/obj_debug_menu.h"
#include "debug/obj_debug_time_control_menu.h"
#include "engine/frame_loop.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/draw_record.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/paths.h"
#include "menu/common_menu_configurations.h"
#include "presentation/obj_cursor.h"
#include "startup/debug_settings.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

struct PanelWorld : test::TrialWorld {
    std::shared_ptr<DebugSettings> saved_debugs = Debugs;
    fs::path user_dir = fs::temp_directory_path() / ("qm_panels_" + std::to_string(std::random_device()()));

    PanelWorld() {
        std::string error;
        EXPECT_TRUE(engine::graphics_start({engine::VideoMode::Headless, 1600, 900, "t"}, error)) << error;
        engine::display_set_gui_size(1600, 900);
        if (!CommonMenuController) initialize_common_menu_configurations();
        fs::create_directories(user_dir);
        engine::set_user_data_dir(user_dir.string());
        Debugs = std::make_shared<DebugSettings>();
        scope.add<obj_debug_menu>(engine::obj::obj_debug_menu);
        scope.add<obj_debug_time_control_menu>(engine::obj::obj_debug_time_control_menu);
        scope.add<obj_cursor>(engine::obj::obj_cursor);
        engine::input_reset();
        engine::input_latch();
    }
    ~PanelWorld() override {
        engine::instances_end_game();
        engine::instances_collect();
        engine::input_reset();
        engine::input_latch();
        engine::draw_record_stop();
        engine::graphics_stop();
        engine::set_user_data_dir("");
        Debugs = saved_debugs;
        std::error_code ignored;
        fs::remove_all(user_dir, ignored);
    }

    // The mouse at a GUI point for the next Step; a click is a press and a release within the frame.
    static void mouse_at(double x, double y, bool click = false) {
        engine::input_mouse_move(x * engine::window_get_width() / engine::display_get_gui_width(),
                                 y * engine::window_get_height() / engine::display_get_gui_height());
        if (click) {
            engine::input_mouse_button_event(engine::mb_left, true);
            engine::input_mouse_button_event(engine::mb_left, false);
        }
        engine::input_latch();
    }
    // The GUI centre of a body entry, as the panel laid it out in its last Step.
    static std::pair<double, double> centre_of(const DebugPanel& panel, int entry) {
        const Rect& r = panel.menu->body->entry_rects.at(static_cast<std::size_t>(entry));
        return {panel.x1 + panel.menu->body_rect.x1 + (r.x1 + r.x2) / 2,
                panel.y1 + panel.menu->body_rect.y1 + (r.y1 + r.y2) / 2};
    }
    // Moves onto the entry in one Step and clicks it in the next.
    static void click(DebugPanel& panel, int entry) {
        panel.on_step();
        panel.on_draw_gui_end();  // texts take their height when first drawn
        panel.on_step();
        const auto [x, y] = centre_of(panel, entry);
        mouse_at(x, y);
        panel.on_step();
        mouse_at(x, y, true);
        panel.on_step();
        mouse_at(0, 0);
    }
};

using Flag = bool DebugSettings::*;
constexpr Flag kFlagsInMenuOrder[] = {
    &DebugSettings::show_pathfinding,    &DebugSettings::show_sight_ranges, &DebugSettings::show_exploration_ranges,
    &DebugSettings::show_attack_ranges,  &DebugSettings::show_player_actions, &DebugSettings::show_human_actions,
    &DebugSettings::show_ids,            &DebugSettings::show_energies,     &DebugSettings::show_trait_data,
    &DebugSettings::show_log};

struct DebugSettingsPanelTest : PanelWorld {
    std::shared_ptr<obj_debug_menu> panel =
        engine::instance_create_depth_as<obj_debug_menu>(0, 0, 0, engine::obj::obj_debug_menu);
    static std::vector<bool> flags(const DebugSettings& d) {
        std::vector<bool> out;
        for (Flag f : kFlagsInMenuOrder) out.push_back(d.*f);
        return out;
    }
};

// Checkbox k (after the heading) flips flag k and the file holds the whole record right after the click.
TEST_F(DebugSettingsPanelTest, EachCheckboxFlipsItsFlagAndSavesTheRecordAtOnce) {
    Debugs->dev_session_user_id = "kept";
    std::vector<bool> expected(10, true);
    for (int k = 0; k < 10; ++k) {
        click(*panel, k + 1);
        expected[static_cast<std::size_t>(k)] = false;
        EXPECT_EQ(flags(*Debugs), expected) << k;
        const auto saved = load_debug_settings_from_file(kDebugSettingsFile);
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(flags(*saved), expected) << k;
        EXPECT_EQ(saved->dev_session_user_id, "kept");
    }
    click(*panel, 10);  // "Log" again
    EXPECT_TRUE(Debugs->show_log);
}

TEST_F(DebugSettingsPanelTest, AHiddenPanelAndTheLinesWithoutAFlagChangeNothing) {
    panel->on_step();
    const std::size_t entries = panel->menu->body->entries.size();
    ASSERT_EQ(entries, 13u);
    panel->visible = false;
    click(*panel, 10);
    EXPECT_TRUE(Debugs->show_log);
    EXPECT_EQ(engine::instance_number(engine::obj::obj_cursor), 0);  // no cursor was asked for
    panel->visible = true;
    click(*panel, 11);  // the gap
    click(*panel, 12);  // the Ctrl+D hint
    click(*panel, 0);   // the heading
    EXPECT_EQ(flags(*Debugs), std::vector<bool>(10, true));
    EXPECT_FALSE(fs::exists(user_dir / "debug" / "debug_settings.json"));
}

TEST_F(DebugSettingsPanelTest, ThePanelIsAsHighAsItsMenuAndItsBackgroundCoversIt) {
    panel->on_step();
    EXPECT_EQ(panel->x1, 5);
    EXPECT_EQ(panel->y1, 85);
    EXPECT_EQ(panel->x2, 275);
    EXPECT_GT(panel->menu->get_total_content_height(270), 0);
    EXPECT_EQ(panel->y2, 85 + panel->menu->get_total_content_height(270));
    engine::draw_record_start();
    panel->on_draw_gui_end();
    const auto records = engine::draw_record_take();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].args, (std::vector<double>{60, 0, 5, 85, 270, panel->y2 - 85, 0, 0xDDDDDD, 0.9}));
    EXPECT_GT(records.size(), 1u);  // the menu over it
}

struct GameSpeedPanelTest : PanelWorld {
    std::shared_ptr<obj_debug_time_control_menu> panel = engine::instance_create_depth_as<obj_debug_time_control_menu>(
        0, 0, 0, engine::obj::obj_debug_time_control_menu);
    // Entries of the body: heading, slider, "Enabled", then the presets.
    static constexpr int kEnabled = 2;
    static constexpr int kFirstPreset = 3;

    std::shared_ptr<obj_trial> running_trial(bool auto_run = false) {
        Configs = test::test_configs(100);
        auto trial = make_trial({"p   "}, 1, auto_run, 2);
        trial->start(std::make_shared<PersonalityTraits>());
        return trial;
    }
};

TEST(GameSpeedText, PercentRoundedDown) {
    const std::pair<double, const char*> cases[] = {{0, "0%"},        {0.5, "50%"},     {1, "100%"},
                                                    {10, "1000%"},     {100, "10000%"},  {-1, "Infinite"},
                                                    {0.29, "29%"},     {1.15, "115%"},   {0.999, "99%"},
                                                    {3.14159, "314%"}};
    for (const auto& [speed, text] : cases) EXPECT_EQ(game_speed_percent_text(engine::RValue(speed)), text) << speed;
}

TEST_F(GameSpeedPanelTest, WithoutATrialThePanelTakesNoInputAndDrawsNothing) {
    mouse_at(300, 20, true);
    panel->on_step();
    EXPECT_EQ(panel->x2, 0);  // not even placed
    engine::draw_record_start();
    panel->on_draw_gui_end();
    EXPECT_TRUE(engine::draw_record_take().empty());
}

// With "Enabled" ticked every preset reaches the trial at the panel's next Step; the presets outside the slider's
// range are stored as they are.
TEST_F(GameSpeedPanelTest, PresetsReachTheTrialOnlyWhileEnabled) {
    auto trial = running_trial();
    panel->on_step();
    EXPECT_EQ(panel->game_speed, 1);
    EXPECT_FALSE(panel->enabled);
    EXPECT_EQ(trial->game_speed, 2);  // the trial's own speed while disabled
    click(*panel, kFirstPreset + 1);  // 50%
    EXPECT_EQ(panel->game_speed, 0.5);
    EXPECT_EQ(trial->game_speed, 2);
    click(*panel, kEnabled);
    EXPECT_TRUE(panel->enabled);
    const double presets[] = {0, 0.5, 1, 2, 10, 100, -1};
    for (int k = 0; k < 7; ++k) {
        click(*panel, kFirstPreset + k);
        EXPECT_EQ(panel->game_speed, presets[k]) << k;
        EXPECT_NE(trial->game_speed, presets[k]) << k;  // written at the panel's next Step
        panel->on_step();
        EXPECT_EQ(trial->game_speed, presets[k]) << k;
    }
    click(*panel, kEnabled);  // off: the last speed stays
    EXPECT_FALSE(panel->enabled);
    panel->game_speed = 3;
    panel->on_step();
    EXPECT_EQ(trial->game_speed, -1);
}

// In whole frames: the trial steps before the panel, so a written speed drives the next frame's ticks; the
// override goes on while the panel is hidden; an auto-run trial is never written.
TEST_F(GameSpeedPanelTest, TheOverrideDrivesTheFollowingFrames) {
    auto trial = running_trial();
    panel->enabled = true;
    panel->game_speed = 0;
    panel->visible = false;
    engine::run_frame();  // the trial still ticks at 2, then the panel writes 0
    EXPECT_EQ(trial->ticker.spent_ticks, 2);
    for (int k = 0; k < 3; ++k) engine::run_frame();
    EXPECT_EQ(trial->ticker.spent_ticks, 2);  // frozen
    panel->game_speed = -1;
    engine::run_frame();
    engine::run_frame();
    EXPECT_NE(trial->state, TS_RUNNING);  // ended within one Step
    EXPECT_EQ(trial->ticker.spent_ticks, trial->max_ticks);

    auto auto_trial = running_trial(true);
    panel->game_speed = 5;
    panel->on_step();
    EXPECT_EQ(auto_trial->game_speed, 2);
}

}  // namespace
}  // namespace qm
