// The personality-traits menu and the instructions menu: their entries for each layout of option lists, which
// slider takes the digit keys, when Play is enabled, and what Play does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "menu/menu_entry_definition_button.h"
#include "menu/menu_entry_definition_discrete_slider.h"
#include "menu/menu_entry_definition_function.h"
#include "menu/menu_entry_definition_spacer.h"
#include "menu/menu_entry_definition_text.h"
#include "menu/menu.h"
#include "menus/instructions_menu.h"
#include "menus/personality_traits_menu.h"
#include "menus_test_support.h"

namespace qm {
namespace {

using Slider = _MenuEntryDefinitionDiscreteSlider;

// Packs the given doubles into an engine array, the form the config's option lists take. A list
// with one element makes that trait fixed (no slider), and a list with several gives it a slider,
// as the cases below show.
engine::RValue options(std::vector<double> values) {
    engine::Array out;
    for (double v : values) out.emplace_back(v);
    return engine::RValue::array(std::move(out));
}

// Built on the shared game-menus fixture, which provides config and CommonMenuController. The
// helpers turn menu definitions into comparable strings and drive single Steps of a menu instance.
struct TraitsMenuTest : test::GameMenusTest {
    // Gives every trait three options, then one option to the traits named.
    void set_options(const std::vector<std::string>& fixed) {
        // All five lists are reset first, so a case run in a loop never inherits the fixed traits
        // of the case before it.
        for (engine::RValue* list : {&config->options_openness, &config->options_conscientiousness,
                                     &config->options_extraversion, &config->options_agreeableness,
                                     &config->options_neuroticism})
            *list = options({0.2, 0.5, 0.8});
        for (const std::string& name : fixed) {
            // Each fixed value is distinct (0.11 to 0.55), so an expectation can tell which trait
            // was written where.
            if (name == "openness") config->options_openness = options({0.11});
            if (name == "conscientiousness") config->options_conscientiousness = options({0.22});
            if (name == "extraversion") config->options_extraversion = options({0.33});
            if (name == "agreeableness") config->options_agreeableness = options({0.44});
            if (name == "neuroticism") config->options_neuroticism = options({0.55});
        }
    }

    // The first dynamic cast that matches decides the kind, and any other entry becomes "other".
    // Spacer heights go through RValue::to_string, which the expectations show printing 0.5 as
    // "0.50" and 1 as "1".
    static std::string describe(const MenuEntryDefinitionRef& entry) {
        if (auto s = std::dynamic_pointer_cast<Slider>(entry)) return "slider:" + s->label;
        if (auto b = std::dynamic_pointer_cast<_MenuEntryDefinitionButton>(entry)) return "button:" + b->label;
        if (auto s = std::dynamic_pointer_cast<_MenuEntryDefinitionSpacer>(entry))
            return "spacer:" + engine::RValue(s->height).to_string();
        // All labels of a text entry are joined with no separator, and the heading flag picks the
        // prefix.
        if (auto t = std::dynamic_pointer_cast<_MenuEntryDefinitionText>(entry)) {
            std::string kind = t->is_heading ? "heading:" : "text:";
            for (const std::string& label : t->labels) kind += label;
            return kind;
        }
        return "other";
    }
    static std::vector<std::string> describe(const std::vector<MenuEntryDefinitionRef>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(describe(e));
        return out;
    }
    // Keeps body order, so with no trait fixed, index 0 is openness and index 4 is neuroticism.
    static std::vector<std::shared_ptr<Slider>> sliders_of(const MenuDefinition& def) {
        std::vector<std::shared_ptr<Slider>> out;
        for (const auto& e : def.body_entries)
            if (auto s = std::dynamic_pointer_cast<Slider>(e)) out.push_back(s);
        return out;
    }
    // Relies on Play being the last body entry, which every layout in the first test confirms. The
    // body must not be empty.
    static std::shared_ptr<_MenuEntryDefinitionButton> play_of(const MenuDefinition& def) {
        return std::dynamic_pointer_cast<_MenuEntryDefinitionButton>(def.body_entries.back());
    }
    // One Step of the menu laid out as the traits window lays it out, with a key pressed in it (0: none).
    static void step_with_key(Menu& menu, int key) {
        // Pressing and then latching makes the Step see the key this frame. Releasing and latching
        // afterwards means the next call starts with no key down.
        if (key) engine::input_key_event(key, true);
        engine::input_latch();
        // The rectangle 1135,60 to 1525,650 is the panel placement the window tests expect for the
        // traits window.
        menu.step(*CommonMenuController, 0, 0, 1135, 60, 1525, 650);
        if (key) engine::input_key_event(key, false);
        engine::input_latch();
    }
    // The order is openness, conscientiousness, extraversion, agreeableness, neuroticism, which
    // every expected vector follows.
    static std::vector<double> values(const PersonalityTraits& t) {
        return {t.openness, t.conscientiousness, t.extraversion, t.agreeableness, t.neuroticism};
    }
};

// Each slider is followed by a 0.5 spacer, and the body always ends with a 1.5 spacer and Play.
// With all five fixed, only those last two remain.
TEST_F(TraitsMenuTest, OneSliderPerTraitWithOptionsAndFixedTraitsSetWhileBuilding) {
    const struct {
        std::vector<std::string> fixed;
        std::vector<std::string> body;
        std::vector<double> values;  // of a record that held 0.5 everywhere
    } cases[] = {
        {{},
         {"slider:Trait_Openness", "spacer:0.50", "slider:Trait_Conscientiousness", "spacer:0.50",
          "slider:Trait_Extraversion", "spacer:0.50", "slider:Trait_Agreeableness", "spacer:0.50",
          "slider:Trait_Neuroticism", "spacer:0.50", "spacer:1.50", "button:TraitMenu_Play"},
         {0.5, 0.5, 0.5, 0.5, 0.5}},
        {{"extraversion"},
         {"slider:Trait_Openness", "spacer:0.50", "slider:Trait_Conscientiousness", "spacer:0.50",
          "slider:Trait_Agreeableness", "spacer:0.50", "slider:Trait_Neuroticism", "spacer:0.50", "spacer:1.50",
          "button:TraitMenu_Play"},
         {0.5, 0.5, 0.33, 0.5, 0.5}},
        {{"openness", "conscientiousness", "extraversion", "agreeableness", "neuroticism"},
         {"spacer:1.50", "button:TraitMenu_Play"},
         {0.11, 0.22, 0.33, 0.44, 0.55}},
    };
    for (const auto& c : cases) {
        set_options(c.fixed);
        // Every trait starts at 0.5, so only fixed traits change at build time. With extraversion
        // fixed, it becomes 0.33, while slider traits keep 0.5 even though their options are 0.2,
        // 0.5 and 0.8.
        auto traits = std::make_shared<PersonalityTraits>(PersonalityTraits{0.5, 0.5, 0.5, 0.5, 0.5});
        // The title string becomes the heading verbatim, between two spacers of height 1.
        auto def = make_personality_traits_menu(traits, "Trial 3/10", [] {});
        EXPECT_EQ(describe(def->header_entries), (std::vector<std::string>{"spacer:1", "heading:Trial 3/10", "spacer:1"}));
        EXPECT_EQ(describe(def->body_entries), c.body);
        EXPECT_EQ(describe(def->footer_entries), (std::vector<std::string>{"spacer:2"}));
        EXPECT_EQ(values(*traits), c.values);
        // Play is enabled at once only when there is nothing to pick.
        EXPECT_EQ(play_of(*def)->is_enabled(), c.fixed.size() == 5);
    }
}

// A negative speed picks the infinite-speed label, and speeds 0, 0.5 and 1 all give the plain
// label.
TEST_F(TraitsMenuTest, PlayIsLabelledByTheGameSpeedAtBuildTime) {
    set_options({});
    const struct {
        double speed;
        std::string label;
    } cases[] = {{-1, "TraitMenu_PlayInfiniteSpeed"}, {0, "TraitMenu_Play"}, {0.5, "TraitMenu_Play"},
                 {1, "TraitMenu_Play"}};
    for (const auto& c : cases) {
        config->game_speed = c.speed;
        auto def = make_personality_traits_menu(std::make_shared<PersonalityTraits>(), "h", [] {});
        config->game_speed = c.speed < 0 ? 1 : -1;  // a later change does not relabel
        EXPECT_EQ(play_of(*def)->label, c.label) << c.speed;
    }
}

TEST_F(TraitsMenuTest, DigitKeysGoToTheTopmostUntouchedSliderAndWriteIntoTheCallersRecord) {
    set_options({});
    auto traits = std::make_shared<PersonalityTraits>(PersonalityTraits{0.5, 0.5, 0.5, 0.5, 0.5});
    auto def = make_personality_traits_menu(traits, "h", [] {});
    auto menu = def->create_instance();
    const auto sliders = sliders_of(*def);
    ASSERT_EQ(sliders.size(), 5u);

    // The third slider was dragged first: keyboard control stays on the first, then skips the third.
    sliders[2]->has_been_interacted_with = true;
    // Digit n picks the n-th option of the first untouched slider. Trace: '1' sets openness to
    // 0.2. '3' moves to conscientiousness and sets 0.8. '2' skips touched extraversion and sets
    // agreeableness to 0.5.
    const int digits[] = {'1', '3', '2'};
    const std::vector<std::vector<double>> expected = {
        {0.2, 0.5, 0.5, 0.5, 0.5}, {0.2, 0.8, 0.5, 0.5, 0.5}, {0.2, 0.8, 0.5, 0.5, 0.5}};
    for (int k = 0; k < 3; ++k) {
        step_with_key(*menu, digits[k]);
        EXPECT_EQ(values(*traits), expected[k]) << "key " << k;
        // Play stays disabled while any slider is still untouched.
        EXPECT_FALSE(play_of(*def)->is_enabled());
    }
    // The third key went to the fourth slider, which snaps nothing visible (0.5 is an option) but is touched.
    EXPECT_TRUE(sliders[3]->has_been_interacted_with);
    EXPECT_FALSE(sliders[4]->has_been_interacted_with);
    // The keypad digit picks the same option as the row digit, so neuroticism gets its third
    // option, 0.8.
    step_with_key(*menu, 96 + 3);  // the numeric keypad's 3
    EXPECT_EQ(values(*traits), (std::vector<double>{0.2, 0.8, 0.5, 0.5, 0.8}));
    // The fifth touch enables Play.
    EXPECT_TRUE(play_of(*def)->is_enabled());
    // Once all are touched none takes the keys.
    step_with_key(*menu, '1');
    // The '1' changes nothing, because no untouched slider remains to take it.
    EXPECT_EQ(values(*traits), (std::vector<double>{0.2, 0.8, 0.5, 0.5, 0.8}));
    menu->free();
}

TEST_F(TraitsMenuTest, PlayCallsBackOnceThenDisablesEverything) {
    // With three traits fixed, only the agreeableness and neuroticism sliders remain. The two '2'
    // presses below touch one each, which enables Play.
    set_options({"openness", "conscientiousness", "extraversion"});
    auto traits = std::make_shared<PersonalityTraits>();
    int calls = 0;
    bool enabled_during_call = false;
    // Declared before the callback so the lambda captures it by reference. It is assigned before
    // any press can run the callback.
    std::shared_ptr<_MenuEntryDefinitionButton> play;
    auto def = make_personality_traits_menu(traits, "h", [&] {
        ++calls;
        enabled_during_call = play->is_enabled();
    });
    play = play_of(*def);
    auto menu = def->create_instance();
    step_with_key(*menu, '2');
    step_with_key(*menu, '2');
    ASSERT_TRUE(play->is_enabled());
    step_with_key(*menu, engine::vk_space);  // the space key fires the enabled button
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(enabled_during_call);  // the callback runs before Play counts as pressed
    EXPECT_FALSE(play->is_enabled());
    // After the press, every slider is disabled along with Play.
    for (const auto& s : sliders_of(*def)) EXPECT_FALSE(s->is_enabled());
    // Invoking the button's callback directly returns MENU_RESULT_NONE and leaves the count at 1.
    EXPECT_EQ(play->callback(), MENU_RESULT_NONE);  // a second press calls nothing
    EXPECT_EQ(calls, 1);
    const std::vector<double> after = values(*traits);
    // A digit after Play leaves the record as it was.
    step_with_key(*menu, '1');
    EXPECT_EQ(values(*traits), after);
    menu->free();
}

// Each trait that has several options gets one description text and a spacer of height 1. Fixed
// traits are left out, and with all five fixed the body is empty.
TEST_F(TraitsMenuTest, InstructionsDescribeExactlyTheTraitsOnOffer) {
    const struct {
        std::vector<std::string> fixed;
        std::vector<std::string> body;
    } cases[] = {
        {{},
         {"text:Instructions_Openness_Description", "spacer:1", "text:Instructions_Conscientiousness_Description",
          "spacer:1", "text:Instructions_Extraversion_Description", "spacer:1",
          "text:Instructions_Agreeableness_Description", "spacer:1", "text:Instructions_Neuroticism_Description",
          "spacer:1"}},
        {{"agreeableness"},
         {"text:Instructions_Openness_Description", "spacer:1", "text:Instructions_Conscientiousness_Description",
          "spacer:1", "text:Instructions_Extraversion_Description", "spacer:1",
          "text:Instructions_Neuroticism_Description", "spacer:1"}},
        {{"openness", "conscientiousness", "extraversion", "agreeableness", "neuroticism"}, {}},
    };
    for (const auto& c : cases) {
        set_options(c.fixed);
        auto def = make_instructions_menu();
        EXPECT_EQ(describe(def->header_entries),
                  (std::vector<std::string>{"spacer:1", "heading:Instructions_Title", "spacer:1"}));
        EXPECT_EQ(describe(def->body_entries), c.body);
        EXPECT_EQ(describe(def->footer_entries), (std::vector<std::string>{"spacer:2"}));
        // The instructions body holds nothing the player can interact with.
        for (const auto& e : def->body_entries) EXPECT_FALSE(e->is_interactable_type());
    }
}

}  // namespace
}  // namespace qm
