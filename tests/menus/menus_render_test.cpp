// The traits window and a popup drawn offscreen at the size of the window's GUI, compared with golden pictures
// in tests/menus/golden (QM_UPDATE_GOLDENS=1 rewrites them; review them before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../startup/render_support.h"
#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/image_io.h"
#include "engine/gfx/surface.h"
#include "engine/input/input.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "menu/common_menu_configurations.h"
#include "menus/instructions_menu.h"
#include "engine/gfx/sprite.h"
#include "menus/create_popup_menu.h"
#include "menus/game_menu_objects.h"
#include "menus/obj_personality_traits_menu.h"
#include "startup/debug_settings.h"
#include "startup/fonts.h"
#include "session/session_end_menu.h"
#include "startup/game_configurations.h"
#include "startup/localization.h"

namespace qm {
namespace {

// A GUI large enough for the traits window (its box sits 75 pixels from the right edge, 100 above the middle).
class MenusRender : public ::testing::Test {
protected:
    static constexpr int W = 720, H = 800;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::graphics_start({engine::VideoMode::Offscreen, W, H, "menus"}, error)) << error;
        ASSERT_TRUE(engine::assets_load(engine::assets_dir(), error)) << error;
        engine::window_set_size(W, H);
        engine::display_set_gui_size(W, H);
        engine::draw_reset_state();
        if (FontJosefinSans.empty()) initialize_fonts();
        if (!CommonMenuController) initialize_common_menu_configurations();
        // Tests before this one may have made the shared style before any font was known: the menus here are
        // drawn in the menu face whatever ran first.
        saved_style_font_ = CommonMenuStyle->font_name;
        CommonMenuStyle->font_name = FontJosefinSans;
        register_game_menu_objects();
        saved_configs_ = Configs;
        saved_debugs_ = Debugs;
        config = std::make_shared<GameConfigurations>();
        engine::Array three{engine::RValue(0.1), engine::RValue(0.5), engine::RValue(0.9)};
        config->options_openness = engine::RValue::array(three);
        config->options_conscientiousness = engine::RValue::array(three);
        config->options_extraversion = engine::RValue::array({engine::RValue(0.5)});
        config->options_agreeableness = engine::RValue::array(three);
        config->options_neuroticism = engine::RValue::array(three);
        config->game_speed = 1;
        Configs = config;
        Debugs = std::make_shared<DebugSettings>();
        Debugs->show_trait_data = false;
        engine::input_reset();
        engine::input_mouse_move(5, 5);
        engine::input_latch();
        canvas_ = engine::surface_create(W, H);
        ASSERT_GE(canvas_, 0);
    }
    void TearDown() override {
        engine::instances_end_game();
        engine::instances_collect();
        Configs = saved_configs_;
        Debugs = saved_debugs_;
        CommonMenuStyle->font_name = saved_style_font_;
        engine::input_reset();
        engine::input_latch();
        engine::display_set_gui_size(-1, -1);
        engine::graphics_stop();
    }

    // Draws the GUI phases of the instances given into a fresh canvas.
    void draw_gui(const std::vector<engine::Instance*>& instances) {
        ASSERT_TRUE(engine::surface_set_target(canvas_));
        engine::draw_clear_alpha(engine::colour_make_rgb(60, 90, 60), 1);
        for (engine::Instance* i : instances) i->on_draw_gui();
        for (engine::Instance* i : instances) i->on_draw_gui_end();
        engine::surface_reset_target();
    }

    void expect_matches(const std::string& name) {
        test::expect_picture_matches_golden(std::string(QM_SOURCE_DIR) + "/tests/menus/golden", name, W, H,
                                            engine::gfx::surface_read_pixels(canvas_, 0, 0, W, H));
    }

    static void press_key(obj_personality_traits_menu& window, int key) {
        engine::input_key_event(key, true);
        engine::input_latch();
        window.on_step();
        engine::input_key_event(key, false);
        engine::input_latch();
    }

    std::shared_ptr<GameConfigurations> config;
    int canvas_ = -1;

private:
    std::string saved_style_font_;
    std::shared_ptr<const GameConfigurations> saved_configs_;
    std::shared_ptr<DebugSettings> saved_debugs_;
};

TEST_F(MenusRender, TraitsWindowWithTwoSlidersSetAndThenFrozenAfterPlayBesideTheInstructions) {
    auto traits = std::make_shared<PersonalityTraits>(PersonalityTraits{0.5, 0.5, 0.5, 0.5, 0.5});
    auto window = engine::instance_create_depth_as<obj_personality_traits_menu>(
        0, 0, 0, engine::obj::obj_personality_traits_menu);
    window->initialize(traits, "Trial 2/5", [](const std::shared_ptr<PersonalityTraits>&) {});
    press_key(*window, '1');
    press_key(*window, '3');
    // Frames as the game runs them: texts know their height from their first drawing on.
    for (int k = 0; k < 40; ++k) {
        window->on_step();
        draw_gui({window.get()});
    }
    expect_matches("traits_window_open");

    // Every slider set and Play pressed: the window stays, drawing the menu as it was at the press.
    config->leave_traits_menu_open_when_playing = true;
    press_key(*window, '2');
    press_key(*window, '3');
    press_key(*window, engine::vk_space);
    ASSERT_TRUE(window->frozen);
    // The instructions, narrower than in the game so that they fit beside the window here.
    auto popup = create_popup_menu(make_instructions_menu(), 220);
    popup->halign = 0;
    for (int k = 0; k < 10; ++k) {
        popup->on_step();
        window->on_step();
        draw_gui({window.get(), popup.get()});
    }
    expect_matches("traits_window_frozen_with_instructions");
    EXPECT_TRUE(engine::sprite_exists(window->frozen_sprite));
}

// The popups as the game shows them, at the game's widths: the instructions beside nothing, and the end of a
// session with its questionnaire button, whose label is wider than a plain button.
TEST_F(MenusRender, TheInstructionsPopupAndTheEndOfSessionMenu) {
    const auto saved_language = ActiveLanguage;
    ASSERT_TRUE(load_and_set_localization("en"));
    config->next_url = "https://example.org/questionnaire?user={USER_ID}&score={TOTAL_SCORE}";
    const struct {
        MenuDefinitionRef definition;
        double width;
        const char* golden;
    } popups[] = {{make_instructions_menu(), 660, "instructions_popup"},
                  {_make_session_end_menu("participant", 248.52, std::nullopt), 450, "end_of_session_menu"}};
    for (const auto& p : popups) {
        auto popup = create_popup_menu(p.definition, p.width);
        for (int k = 0; k < 10; ++k) {
            popup->on_step();
            draw_gui({popup.get()});
        }
        expect_matches(p.golden);
        engine::instance_destroy(*popup);
        engine::instances_collect();
    }
    ActiveLanguage = saved_language;
}

}  // namespace
}  // namespace qm
