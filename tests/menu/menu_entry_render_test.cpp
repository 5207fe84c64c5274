// Menus holding each entry type in its states, drawn offscreen and compared with golden pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../startup/render_support.h"
#include "engine/input/input.h"
#include "menu/common_menu_configurations.h"
#include "menu/menu.h"
#include "menu/menu_entry_definition_button.h"
#include "menu/menu_entry_definition_discrete_slider.h"
#include "menu/menu_entry_definition_function.h"
#include "menu/menu_entry_definition_spacer.h"
#include "menu/menu_entry_definition_sub_menu.h"
#include "menu/menu_entry_definition_text.h"
#include "startup/fonts.h"
#include "startup/game_configurations.h"

namespace qm {
namespace {

// Renders menus holding every entry type into an offscreen canvas and compares the pictures with
// stored golden images. SetUp prepares the fonts, the common menu style, a game configuration with
// keyboard prompts shown, and a cleared input state. TearDown undoes the configuration and input.
// show steps and draws a menu for several frames with the pointer held still, so the last picture
// shows the settled state. Each test builds a menu, sometimes moves the pointer onto one entry,
// compares the picture with one golden name and frees the menu.
class EntryRender : public test::OffscreenCanvas {
protected:
    std::string golden_dir() const override { return std::string(QM_SOURCE_DIR) + "/tests/menu/golden"; }
    void SetUp() override {
        test::OffscreenCanvas::SetUp();
        // Fonts and the common style are made only on first use, since they are global and shared
        // by later tests; the font is reapplied every time so that each picture uses the same one.
        if (FontJosefinSans.empty()) initialize_fonts();
        if (!CommonMenuStyle) initialize_common_menu_configurations();
        CommonMenuStyle->font_name = FontJosefinSans;
        auto config = std::make_shared<GameConfigurations>();
        config->show_keyboard_prompts = true;
        Configs = config;
        // Resetting and then latching input keeps stale presses from earlier tests out of the
        // first frame.
        engine::input_reset();
        engine::input_latch();
    }
    void TearDown() override {
        // Configs is global, so it is dropped here to keep the keyboard-prompt setting from
        // reaching other tests.
        Configs.reset();
        engine::input_reset();
        test::OffscreenCanvas::TearDown();
    }
    // A few frames with the pointer resting at (mx, my), drawn over the whole canvas.
    void show(Menu& menu, double mx, double my) {
        // The first step lays out entries and builds their texts; the frames after it let hover
        // and any per-step motion settle before the last drawn frame is compared.
        for (int frame = 0; frame < 3; ++frame) {
            engine::input_latch();
            menu.step(controller, mx, my, 0, 0, W, H);
            // The canvas is cleared to a fixed colour every frame so that the golden pictures have
            // a known background.
            engine::draw_clear_alpha(engine::colour_make_rgb(60, 90, 60), 1);
            menu.render(controller, mx, my, 0, 0, W, H);
        }
    }
    MenuController controller;
    // An enabled test that always answers false, used to show the disabled look.
    static MenuEntryDefinition::EnabledTest never() {
        return [] { return false; };
    }
};

}  // namespace

TEST_F(EntryRender, TextsSpacerFunctionAndSubMenuEntries) {
    auto none = [] { return MENU_RESULT_NONE; };
    auto hovered = std::make_shared<_MenuEntryDefinitionFunction>("Run the trial", none);
    auto sub = std::make_shared<MenuDefinition>(std::vector<MenuEntryDefinitionRef>{},
                                                std::vector<MenuEntryDefinitionRef>{},
                                                std::vector<MenuEntryDefinitionRef>{});
    // The header holds a heading; the body holds a two-line text, a sub-heading, a half-line
    // spacer, the hovered entry, a disabled entry and a sub-menu entry.
    MenuDefinition def(
        {std::make_shared<_MenuEntryDefinitionText>("Settings", true, false)},
        {std::make_shared<_MenuEntryDefinitionText>(std::vector<std::string>{"First line", "Second line"}, false, false),
         std::make_shared<_MenuEntryDefinitionText>("A sub-heading", false, true),
         std::make_shared<_MenuEntryDefinitionSpacer>(0.5), hovered,
         std::make_shared<_MenuEntryDefinitionFunction>("Locked", none, never()),
         std::make_shared<_MenuEntryDefinitionSubMenu>("More", sub)},
        {});
    auto menu = def.create_instance();
    // With the mouse enabled, hovering can make an entry active.
    controller.is_mouse_enabled = [] { return true; };
    show(*menu, 0, 0);  // the texts take their heights
    // The pointer moves onto the function entry, which becomes the active one.
    const auto& rect = menu->body->entry_rects[3];
    // The rect is relative to the body, so the body's top is added, plus 3 to land inside the row.
    show(*menu, 160, menu->body_rect.y1 + rect.y1 + 3);
    EXPECT_EQ(menu->body->active_entry_index, 3);
    expect_matches("entry_types_lines");
    menu->free();
}

TEST_F(EntryRender, DiscreteSlidersAndButtons) {
    double picked = 0.5, untouched = 0;
    auto none = [] { return MENU_RESULT_NONE; };
    // The getter and setter capture v by reference, so picked and untouched must outlive the menu.
    // The formatter shows ten times the value as an integer, so 0.5 is shown as 5, and the last
    // flag is what the slider's control test returns.
    auto slider = [](const char* label, double& v, bool control, bool with_value) {
        return std::make_shared<_MenuEntryDefinitionDiscreteSlider>(
            label, std::vector<double>{0, 0.5, 1}, [&v] { return v; },
            [&v](double x) {
                v = x;
                return MENU_RESULT_NONE;
            },
            with_value ? _MenuEntryDefinitionDiscreteSlider::Formatter(
                             [](double x) { return std::to_string(static_cast<int>(x * 10)); })
                       : _MenuEntryDefinitionDiscreteSlider::Formatter(),
            [control](_MenuEntryDefinitionDiscreteSlider&) { return control; });
    };
    auto first = slider("Openness", picked, false, true);
    // Marks the first slider as already touched, so the picture shows that state.
    first->has_been_interacted_with = true;
    MenuDefinition def({},
                       {first, slider("Neuroticism", untouched, true, false),
                        std::make_shared<_MenuEntryDefinitionSpacer>(0.5),
                        std::make_shared<_MenuEntryDefinitionButton>("Play", none),
                        std::make_shared<_MenuEntryDefinitionButton>("Locked", none, never())},
                       {});
    auto menu = def.create_instance();
    show(*menu, 0, 0);
    expect_matches("entry_types_controls");
    menu->free();
}

}  // namespace qm
