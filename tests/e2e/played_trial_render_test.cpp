// A played trial as the program shows it: the world presentation, the creatures, the humans and the HUDs drawn
// by whole frames of the offscreen platform, on a shipped level, compared with a golden picture. The services
// are set up as start-up sets them up, and the trial is started by the trial runner as a session starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../startup/render_support.h"
#include "creatures/creature_objects.h"
#include "creatures/creature_pathfinding.h"
#include "debug/debug_draw_objects.h"
#include "engine/clock.h"
#include "engine/frame_loop.h"
#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image_io.h"
#include "engine/gfx/platform.h"
#include "engine/gfx/surface.h"
#include "engine/gfx/surface_limits.h"
#include "engine/global_random.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/paths.h"
#include "engine/room.h"
#include "humans/human_action_type.h"
#include "humans/obj_human.h"
#include "hud/trial_huds.h"
#include "menu/common_menu_configurations.h"
#include "menus/game_menu_objects.h"
#include "presentation/fx_speech_bubble.h"
#include "presentation/obj_camera.h"
#include "presentation/obj_foliage.h"
#include "presentation/obj_obstacles_renderer.h"
#include "presentation/world_presentation_objects.h"
#include "session/trial_run.h"
#include "startup/config_loader.h"
#include "startup/fonts.h"
#include "startup/game_configurations.h"
#include "startup/localization.h"
#include "startup/startup_objects.h"
#include "startup/startup_services.h"
#include "startup/build_flags.h"
#include "startup/watermark.h"
#include "trial/obj_trial.h"
#include "trial/trial_result.h"
#include "trial/waiters.h"
#include "world/ground_tileset.h"
#include "world/level.h"
#include "world/level_cell_type.h"

namespace qm {
namespace {

constexpr int W = 800, H = 450;

class PlayedTrialFrame : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::platform_start({engine::VideoMode::Offscreen, W, H, "played trial", false, 60}, error))
            << error;
        engine::clock_set_manual(16667);
        engine::clock_set_manual_reading(0);  // food bobs with the time: the same picture after any earlier test
        engine::random_set_seed(7);
        engine::set_included_files_dir(QM_SOURCE_DIR "/datafiles");
        for (auto reg : {register_obj_trial, register_waiter_objects, register_game_menu_objects,
                         register_rock_and_foliage_objects, register_speech_bubble_object,
                         register_world_presentation_objects, register_startup_objects, register_creature_objects,
                         register_human_objects, register_debug_draw_objects, register_trial_huds})
            reg();
        // The shipped rooms, the start room without the start-up object: this test does start-up's work itself.
        engine::rooms_load(engine::rooms_file(engine::assets_dir()));
        std::vector<engine::RoomDefinition> rooms;
        for (int r = 0; r < engine::room_count(); ++r) rooms.push_back(engine::room_definition(r));
        rooms[engine::room_init].instances.clear();
        engine::rooms_set(rooms);
        engine::room_enter(engine::room_init);

        // Start-up's order, without the server, the logger and the mode choice.
        initialize_fonts();
        initialize_common_menu_configurations();
        initialize_localization();
        ASSERT_TRUE(load_and_set_localization("en"));
        initialize_configs();
        initialize_human_action_types();
        initialize_creature_pathfinding();
        initialize_trials();
        initialize_tilesets();
        initialize_level_cell_types();
        engine::draw_set_circle_precision(64);
        capture_.answers.push_back("");  // no custom configuration
        const ConfigReload reload = reload_game_configurations();
        ASSERT_TRUE(reload) << reload.error->message;
        create_world_presentation();
    }
    void TearDown() override {
        engine::instances_end_game();
        engine::instances_collect();
        engine::clock_set_real();
        engine::platform_stop();
    }

    // Runs frames until `done` holds; false when it does not within `limit` frames.
    template <class F>
    static bool run_until(F&& done, int limit) {
        for (int k = 0; k < limit; ++k) {
            if (done()) return true;
            if (!engine::run_frame()) return false;
        }
        return done();
    }

    // The screen's colour channels against the golden (its alpha is not part of the picture).
    static void expect_screen_matches(const std::string& name) {
        test::expect_picture_matches_golden(std::string(QM_SOURCE_DIR) + "/tests/e2e/golden", name, W, H,
                                            engine::screen_read_pixels(), 3);
    }

    StartupReportCapture capture_;
};

// Three seconds into a seeded trial on the first shipped level: the tinted ground, rocks, foliage and holes, the
// creatures and humans with their shadows where the simulation put them, and the time bar, hearts and total
// score over them.
TEST_F(PlayedTrialFrame, ThreeSecondsIntoTheFirstLevel) {
    std::optional<Level> level = level_load_from_file(QM_SOURCE_DIR "/datafiles/levels/level_1.txt");
    ASSERT_TRUE(level);
    auto traits = std::make_shared<PersonalityTraits>(PersonalityTraits{0.5, 0.5, 0.5, 0.5, 0.5});
    PromiseRef run = trial_run(std::make_shared<const Level>(*level), 1234, traits, std::nullopt, 150);
    ASSERT_TRUE(run_until([] { return trial_exists() && Trial->state == TS_RUNNING; }, 10));
    ASSERT_TRUE(run_until([] { return Trial->ticker.spent_ticks >= 180; }, 400));
    EXPECT_EQ(run->state(), PromiseState::pending);
    EXPECT_NE(Trial->hud, engine::noone);
    expect_screen_matches("played_trial_frame");
}

// A level of 128 rows, the most the level generator makes: its picture of obstacles is taller than the renderer's
// largest texture, so it is kept in tiles, and the rocks and foliage of the bottom rows (in the second tile, from
// row 111 on) show as those of the top rows do. The view is held on rows 106 to 117, across the tiles' seam.
TEST_F(PlayedTrialFrame, ObstaclesOfA128RowLevelShow) {
    std::vector<std::string> lines(128, "x                  x");
    lines.front() = lines.back() = std::string(20, 'x');
    const char* obstacles[] = {"x  r   ss   r  s   x", "x rr   ss       rr x", "x  ss   r  ss   r  x",
                               "x r  s    rr   ss  x"};
    for (int row = 1; row < 127; row += 2) lines[row] = obstacles[(row / 2) % 4];
    lines[3][10] = 'p';  // the player, far above the view, so that nothing in the view moves
    std::vector<std::string> warnings;
    const auto level = std::make_shared<const Level>(level_from_lines(lines, std::string("tall"), warnings));
    ASSERT_TRUE(warnings.empty());
    auto traits = std::make_shared<PersonalityTraits>(PersonalityTraits{0.5, 0.5, 0.5, 0.5, 0.5});
    PromiseRef run = trial_run(level, 1234, traits, std::nullopt, 0);
    ASSERT_TRUE(run_until([] { return trial_exists() && Trial->state == TS_RUNNING; }, 10));
    ASSERT_TRUE(Trial->terrain);
    EXPECT_EQ(Trial->terrain->height, 128);

    // The camera object would frame the whole level again at its next step.
    ASSERT_TRUE(Camera);
    engine::instance_destroy(*Camera);
    const int camera = engine::view_get_camera(0);
    ASSERT_NE(camera, -1);
    const double view_height = 12 * 64, view_width = view_height * W / H;
    engine::camera_set_view_size(camera, view_width, view_height);
    engine::camera_set_view_pos(camera, 10 * 64 - view_width / 2, 106 * 64);
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(engine::run_frame());

    bool renderer_found = false;
    engine::with_instances(engine::obj::obj_obstacles_renderer, [&](engine::Instance& inst) {
        const auto* renderer = dynamic_cast<const obj_obstacles_renderer*>(&inst);
        if (!renderer) return;
        renderer_found = true;
        EXPECT_GE(renderer->tiles.size(), 2u);
        for (const ObstaclesTile& tile : renderer->tiles) {
            EXPECT_TRUE(engine::surface_exists(tile.surface));
            EXPECT_LE(tile.height, engine::surface_max_size());
        }
    });
    EXPECT_TRUE(renderer_found);
    expect_screen_matches("tall_level_obstacles");
}

// The drawing, the HUDs and the frame pacing of a played trial leave the simulation alone: played to its end by
// whole drawn frames (twenty ticks a frame), a trial gives the result an auto-run trial of the same level, seed
// and traits gives, and the runner's promise delivers it.
TEST_F(PlayedTrialFrame, APlayedTrialEndsWithTheResultOfTheSameTrialRunHeadless) {
    std::optional<Level> loaded = level_load_from_file(QM_SOURCE_DIR "/datafiles/levels/level_2.txt");
    ASSERT_TRUE(loaded);
    const auto level = std::make_shared<const Level>(*loaded);
    const PersonalityTraits traits{0.25, 0.75, 0.5, 0.25, 0.75};

    Trial = engine::instance_create_depth_as<obj_trial>(0, 0, 0, engine::obj::obj_trial);
    Trial->initialize(level, 99, true);
    const std::optional<TrialResult> headless = Trial->start(std::make_shared<PersonalityTraits>(traits)).result;
    ASSERT_TRUE(headless);

    auto fast = std::make_shared<GameConfigurations>(*Configs);
    fast->game_speed = 20;
    Configs = fast;
    PromiseRef run = trial_run(level, 99, std::make_shared<PersonalityTraits>(traits), std::nullopt, 0);
    ASSERT_TRUE(run_until([&] { return run->state() != PromiseState::pending; }, 400));
    ASSERT_EQ(run->state(), PromiseState::fulfilled);
    const TrialResult played = trial_result_from_value(run->value());
    EXPECT_EQ(played.type, headless->type);
    EXPECT_EQ(played.time_left, headless->time_left);
    EXPECT_EQ(played.num_monsters_remaining, headless->num_monsters_remaining);
    EXPECT_EQ(played.num_food_remaining, headless->num_food_remaining);
    EXPECT_EQ(played.num_humans_remaining, headless->num_humans_remaining);
    EXPECT_EQ(played.energy_remaining, headless->energy_remaining);
    EXPECT_EQ(played.trial_score, headless->trial_score);
}

// The build watermark as start-up makes it, over a trial on the second shipped level: the level's name is its
// fourth line while the trial runs, and the line goes with the trial.
TEST_F(PlayedTrialFrame, TheWatermarkNamesTheLevelInPlay) {
    ASSERT_TRUE(watermark_wanted(DEBUG_MODE, Configs->show_build_info_watermark));
    const auto mark = engine::instance_create_depth_as<obj_watermark>(0, 0, 0, engine::obj::obj_watermark);
    std::optional<Level> level = level_load_from_file(QM_SOURCE_DIR "/datafiles/levels/level_2.txt");
    ASSERT_TRUE(level);
    auto traits = std::make_shared<PersonalityTraits>(PersonalityTraits{0.5, 0.5, 0.5, 0.5, 0.5});
    trial_run(std::make_shared<const Level>(*level), 1234, traits, std::nullopt, 0);
    ASSERT_TRUE(run_until([] { return trial_exists() && Trial->state == TS_RUNNING; }, 10));
    ASSERT_TRUE(run_until([] { return Trial->ticker.spent_ticks >= 60; }, 200));
    const std::string version = Configs->configuration_version;
    EXPECT_EQ(mark->text, "GAME: 1.0.0.0\nCONFIG: " + version + "\nSERVER: /\nlevel_2");

    // The bottom-left corner of the screen, where the watermark stands over the world.
    constexpr int kCornerW = 240, kCornerH = 80;
    const std::vector<uint8_t> screen = engine::screen_read_pixels();
    std::vector<uint8_t> corner;
    for (int y = H - kCornerH; y < H; ++y)
        corner.insert(corner.end(), screen.begin() + (std::size_t(y) * W) * 4,
                      screen.begin() + (std::size_t(y) * W + kCornerW) * 4);
    test::expect_picture_matches_golden(std::string(QM_SOURCE_DIR) + "/tests/e2e/golden", "watermark_during_trial",
                                        kCornerW, kCornerH, corner, 3);

    engine::instance_destroy(*Trial);
    ASSERT_TRUE(run_until([] { return !trial_exists(); }, 2));
    engine::run_frame();
    EXPECT_EQ(mark->text, "GAME: 1.0.0.0\nCONFIG: " + version + "\nSERVER: /");
}

}  // namespace
}  // namespace qm
