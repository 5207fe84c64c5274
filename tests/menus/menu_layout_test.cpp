// Every shipped menu, popup and panel laid out as the game lays it out, with the shipped fonts and the English
// texts: no text runs outside its entry (or its button), out of its panel, or into another text of its entry,
// and a host sized to its menu's content holds all of it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "debug/debug_panel.h"
#include "debug/obj_debug_menu.h"
#include "debug/obj_debug_time_control_menu.h"
#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/text/font.h"
#include "engine/text/text_element.h"
#include "menu/common_menu_configurations.h"
#include "menu/menu.h"
#include "menu/menu_entry.h"
#include "menu/menu_entry_definition_button.h"
#include "menus/create_popup_menu.h"
#include "menus/game_menu_objects.h"
#include "menus/instructions_menu.h"
#include "menus/make_dev_menu.h"
#include "menus/obj_personality_traits_menu.h"
#include "menus/session_start_menus.h"
#include "session/session_end_menu.h"
#include "session/session_trial_result_menu.h"
#include "startup/debug_settings.h"
#include "startup/fonts.h"
#include "startup/game_configurations.h"
#include "startup/localization.h"
#include "trial/trial_data.h"

namespace qm {
namespace {

// A drawn text and its box in GUI pixels, as the text-bounds observer reports them.
struct TextBox {
    std::string text;
    double left, top, right, bottom;
};

// A line's glyph box is a little taller than the rows the entry types give their one-line labels.
constexpr double kLeading = 2;
// Half a pixel of tolerance in every comparison, which absorbs rounding of the drawn positions.
constexpr double kSlack = 0.5;

// A serialized trial with the given result type and score for "participant", at play order 3, in
// the form the result and end menus take.
engine::RValue trial_record(const char* type, double score) {
    TrialData data;
    data.user_id = "participant";
    data.result.type = type;
    data.result.trial_score = score;
    data.level_info.play_order = 3;
    return trial_data_to_value(data);
}

class MenuLayout : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // If offscreen graphics or the assets fail to start, the test stops here, since nothing
        // can be laid out without them.
        ASSERT_TRUE(engine::graphics_start({engine::VideoMode::Offscreen, 1600, 900, "layout"}, error)) << error;
        ASSERT_TRUE(engine::assets_load(engine::assets_dir(), error)) << error;
        engine::window_set_size(1600, 900);
        engine::display_set_gui_size(1600, 900);
        // The common controller and style are created once per program and shared by every test
        // after.
        if (!CommonMenuController) initialize_common_menu_configurations();
        // The shipped menu faces, as start-up sets them, for this test only: other tests in the program keep
        // the font state they had.
        saved_fonts_ = {FontJosefinSans, FontJosefinSansSmallBold, CommonMenuStyle->font_name};
        FontJosefinSans = engine::font_get_name(fnt_josefin_sans);
        FontJosefinSansSmallBold = engine::font_get_name(fnt_josefin_sans_small_bold);
        CommonMenuStyle->font_name = FontJosefinSans;
        register_game_menu_objects();
        register_obj_debug_menu();
        register_obj_debug_time_control_menu();
        // Configs, Debugs and the language are saved here, before the replacements below, so that
        // TearDown can restore what other tests had.
        saved_configs_ = Configs;
        saved_debugs_ = Debugs;
        saved_language_ = ActiveLanguage;
        ASSERT_TRUE(load_and_set_localization("en"));
        // Each of the five trait option lists gets the same five values, so every trait row lays
        // out five choices.
        auto config = std::make_shared<GameConfigurations>();
        engine::Array five{engine::RValue(0.1), engine::RValue(0.3), engine::RValue(0.5), engine::RValue(0.7),
                           engine::RValue(0.9)};
        // Pointers to members let one assignment fill all five trait fields.
        for (auto field : {&GameConfigurations::options_openness, &GameConfigurations::options_conscientiousness,
                           &GameConfigurations::options_extraversion, &GameConfigurations::options_agreeableness,
                           &GameConfigurations::options_neuroticism})
            (*config).*field = engine::RValue::array(five);
        config->game_speed = 1;
        // A next URL is set so that the end menu shows its questionnaire button, whose label is
        // the widest one; the braces are left unreplaced.
        config->next_url = "https://example.org/questionnaire?user={USER_ID}&score={TOTAL_SCORE}";
        Configs = config;
        Debugs = std::make_shared<DebugSettings>();
        Debugs->show_trait_data = false;
        engine::input_reset();
        // The mouse is latched far outside the GUI so that no entry is hovered; only the active
        // flag passed to render selects the highlighted look.
        engine::input_mouse_move(-1000, -1000);
        engine::input_latch();
    }
    void TearDown() override {
        // The observer captures a local vector by reference, so it is cleared before anything else
        // draws.
        engine::text_bounds_observer_set({});
        FontJosefinSans = saved_fonts_[0];
        FontJosefinSansSmallBold = saved_fonts_[1];
        CommonMenuStyle->font_name = saved_fonts_[2];
        // Instances from the test are ended and collected before the configuration they used is
        // restored.
        engine::instances_end_game();
        engine::instances_collect();
        Configs = saved_configs_;
        Debugs = saved_debugs_;
        ActiveLanguage = saved_language_;
        engine::display_set_gui_size(-1, -1);
        engine::graphics_stop();
    }

    // The texts an entry draws, idle and active, with the row's edges as the section gives them.
    static std::vector<TextBox> texts_of(MenuEntry& entry, bool active, double left, double top, double right) {
        std::vector<TextBox> texts;
        // Every text the entry draws in this render call is reported with its box and collected;
        // the observer is removed right after.
        engine::text_bounds_observer_set([&](const std::string& text, double l, double t, double r, double b) {
            texts.push_back({text, l, t, r, b});
        });
        entry.render(*CommonMenuController, -1000, -1000, active, left, top, right);
        engine::text_bounds_observer_set({});
        return texts;
    }

    // Lays the menu out at the width its host gives it, as high as its content (as the popups and panels do),
    // and checks every text of every entry.
    void expect_texts_fit(Menu& menu, double width, const std::string& name) {
        SCOPED_TRACE(name);
        double height = 0;
        // Texts know their heights from their first layout on; a few steps settle every row.
        for (int k = 0; k < 3; ++k) {
            height = std::ceil(menu.get_total_content_height(width));
            menu.step(*CommonMenuController, -1000, -1000, 0, 0, width, height);
        }
        // The scroll bar appears only when the content is taller than the height the menu was
        // stepped with.
        EXPECT_FALSE(menu.body->scroll_bar_visible) << "the content is taller than the height measured for it";
        int checked = 0;
        for (_MenuSection* section : menu.sections) {
            for (std::size_t i = 0; i < section->entries.size(); ++i) {
                const Rect& rect = section->entry_rects[i];
                // Left and top are floored, and right comes from the floored left plus the width.
                // For example, x1 10.6 with width 100.2 gives left 10 and right 110. Bottom is
                // kept unrounded.
                const double left = std::floor(rect.x1), right = std::floor(left + rect.get_width());
                const double top = std::floor(rect.y1), bottom = rect.y2;
                MenuEntry& entry = *section->entries[i];
                // A button's texts belong on its frame.
                double box_left = left, box_right = right;
                if (auto* button = dynamic_cast<_MenuEntryDefinitionButton*>(entry.menu_entry_definition.get())) {
                    // A button's box is its drawn width centred on the row. For a row from 0 to
                    // 450 and a drawn width of 200, the box runs from 125 to 325.
                    box_left = std::round((left + right) / 2 - button->drawn_width() / 2);
                    box_right = std::round(box_left + button->drawn_width());
                    EXPECT_GE(box_left, -kSlack) << button->label << ": the button is wider than its menu";
                    EXPECT_LE(box_right, width + kSlack) << button->label << ": the button is wider than its menu";
                }
                // Each entry is drawn both idle and active, since the two looks can draw different
                // texts or sizes.
                for (const bool active : {false, true}) {
                    const auto texts = texts_of(entry, active, left, top, right);
                    for (const TextBox& t : texts) {
                        ++checked;
                        EXPECT_GE(t.left, box_left - kSlack) << '"' << t.text << "\" runs out on the left";
                        EXPECT_LE(t.right, box_right + kSlack) << '"' << t.text << "\" runs out on the right";
                        EXPECT_GE(t.top, top - kSlack) << '"' << t.text << "\" runs out at the top";
                        // The bottom may pass the row's edge by kLeading, because a glyph box is
                        // taller than the row height an entry reserves for one line.
                        EXPECT_LE(t.bottom, bottom + kLeading + kSlack) << '"' << t.text << "\" runs into the next row";
                        EXPECT_LE(t.right, width + kSlack) << '"' << t.text << "\" runs out of the panel";
                    }
                    for (std::size_t a = 0; a < texts.size(); ++a)
                        for (std::size_t b = a + 1; b < texts.size(); ++b) {
                            // Two boxes are apart when one lies wholly left, right, above or below
                            // the other, with slack. Touching edges count as apart.
                            const bool apart = texts[a].right <= texts[b].left + kSlack ||
                                               texts[b].right <= texts[a].left + kSlack ||
                                               texts[a].bottom <= texts[b].top + kSlack ||
                                               texts[b].bottom <= texts[a].top + kSlack;
                            EXPECT_TRUE(apart) << '"' << texts[a].text << "\" runs into \"" << texts[b].text << '"';
                        }
                }
            }
        }
        // Guards against a pass with nothing checked, for example when the observer received no
        // texts.
        EXPECT_GT(checked, 0) << "no text was drawn";
    }

    void expect_popup_texts_fit(const MenuDefinitionRef& definition, double width, const std::string& name) {
        // The popup definitions are laid out as fresh menu instances, which are freed once
        // checked.
        auto menu = definition->create_instance();
        expect_texts_fit(*menu, width, name);
        menu->free();
    }

private:
    std::array<std::string, 3> saved_fonts_;
    std::shared_ptr<const GameConfigurations> saved_configs_;
    std::shared_ptr<DebugSettings> saved_debugs_;
    std::shared_ptr<const Language> saved_language_;
};

// The popups, at the widths the program gives them.
TEST_F(MenuLayout, ThePopupsTextsStayInTheirEntriesAndButtons) {
    // 600 for the developer and session-start menus, 750 for the instructions and 450 for the
    // result and end menus are the widths the program gives these popups.
    expect_popup_texts_fit(make_dev_menu(false), 600, "developer menu, no server");
    expect_popup_texts_fit(make_dev_menu(true), 600, "developer menu, with a server");
    expect_popup_texts_fit(_make_local_session_start_menu(), 600, "local session start");
    expect_popup_texts_fit(_make_server_session_start_menu(), 600, "server session start");
    expect_popup_texts_fit(make_instructions_menu(), 750, "instructions");
    const auto nothing = [](bool) {};
    expect_popup_texts_fit(_make_session_trial_result_menu(trial_record("survived", 1234.5), 4, nothing), 450,
                           "trial result, survived");
    expect_popup_texts_fit(_make_session_trial_result_menu(trial_record("perished", 0), 4, nothing), 450,
                           "trial result, perished");
    const std::vector<engine::RValue> trials{trial_record("survived", 10)};
    expect_popup_texts_fit(_make_session_end_menu("participant", 98765.25, trials), 450, "end menu, local");
    expect_popup_texts_fit(_make_session_end_menu("participant", 98765.25, std::nullopt), 450,
                           "end menu, questionnaire link");
    // With no configuration there is no next URL, so the end menu is built without its link
    // button; TearDown restores the saved configuration.
    Configs = nullptr;
    expect_popup_texts_fit(_make_session_end_menu("participant", 1, std::nullopt), 450, "end menu, no link");
}

TEST_F(MenuLayout, TheTraitsWindowsTextsStayInItsBox) {
    // Neutral values of 0.5 for all five traits.
    auto traits = std::make_shared<PersonalityTraits>(PersonalityTraits{0.5, 0.5, 0.5, 0.5, 0.5});
    auto window = engine::instance_create_depth_as<obj_personality_traits_menu>(
        0, 0, 0, engine::obj::obj_personality_traits_menu);
    // The title's TRIAL_NUMBER placeholder is filled with "4/4".
    window->initialize(traits, localize("TraitMenu_Title", {engine::RValue("TRIAL_NUMBER"), engine::RValue("4/4")}),
                       [](const std::shared_ptr<PersonalityTraits>&) {});
    // The window's menu exists only after its first Step, so the assertion follows that Step.
    window->on_step();
    ASSERT_TRUE(window->menu);
    // The width checked is the window's own menu box, from its left corner to its right corner.
    expect_texts_fit(*window->menu, window->menu_x2 - window->menu_x1, "traits window");
}

// The two fixed debug panels: each text inside its panel, and the panels apart.
TEST_F(MenuLayout, TheDebugPanelsTextsStayInThemAndThePanelsDoNotOverlap) {
    auto settings = engine::instance_create_depth_as<obj_debug_menu>(0, 0, 0, engine::obj::obj_debug_menu);
    auto speed = engine::instance_create_depth_as<obj_debug_time_control_menu>(
        0, 0, 0, engine::obj::obj_debug_time_control_menu);
    expect_texts_fit(*settings->menu, kDebugSettingsPanelRight - kDebugSettingsPanelLeft, "debug settings");
    // The slider's value with each preset chosen.
    for (const double preset : {0.0, 0.5, 1.0, 2.0, 10.0, 100.0, -1.0}) {
        speed->game_speed = preset;
        expect_texts_fit(*speed->menu, kGameSpeedPanelRight - kGameSpeedPanelLeft,
                         "game speed at " + game_speed_percent_text(engine::RValue(preset)));
    }
    // Each panel's bottom is its fixed top plus its content height at the panel's width. The
    // panels are apart when they are separated horizontally or vertically.
    const double settings_bottom =
        kDebugSettingsPanelTop + settings->menu->get_total_content_height(kDebugSettingsPanelRight -
                                                                          kDebugSettingsPanelLeft);
    const double speed_bottom =
        kGameSpeedPanelTop + speed->menu->get_total_content_height(kGameSpeedPanelRight - kGameSpeedPanelLeft);
    const bool apart = kGameSpeedPanelLeft >= kDebugSettingsPanelRight ||
                       kDebugSettingsPanelLeft >= kGameSpeedPanelRight || speed_bottom <= kDebugSettingsPanelTop ||
                       settings_bottom <= kGameSpeedPanelTop;
    EXPECT_TRUE(apart) << "the game-speed panel covers the debug-settings panel";
}

}  // namespace
}  // namespace qm
