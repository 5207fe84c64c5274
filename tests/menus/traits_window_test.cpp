// The personality-traits window and the promise through which a trial waits for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/frame_loop.h"
#include "engine/gfx/sprite.h"
#include "engine/input/input.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "menus/obj_personality_traits_menu.h"
#include "menus/obj_popup_menu.h"
#include "menus/personality_traits_via_menu.h"
#include "menus_test_support.h"
#include "startup/debug_settings.h"
#include "trial/trial_entities.h"
#include "trial/waiters.h"

namespace qm {
namespace {

// Stands in for the player's human: counts the traits pushed into it.
class TraitsReceiver : public engine::Instance, public TrialTraitsReceiver {
public:
    void set_traits(const PersonalityTraits& t) override {
        received.push_back(t.openness);
    }
    std::vector<double> received;
};

engine::RValue options(std::vector<double> values) {
    engine::Array out;
    for (double v : values) out.emplace_back(v);
    return engine::RValue::array(std::move(out));
}

struct TraitsWindowTest : test::GameMenusTest {
    void SetUp() override {
        test::GameMenusTest::SetUp();
        register_waiter_objects();
        saved_debugs_ = Debugs;
        Debugs = std::make_shared<DebugSettings>();
        Debugs->show_trait_data = false;
        config->options_openness = options({0.25, 0.75});
        config->options_conscientiousness = options({0.4});
        config->options_extraversion = options({0.6});
        config->options_agreeableness = options({0.1});
        config->options_neuroticism = options({0.9});
        config->game_speed = 1;
    }
    void TearDown() override {
        Debugs = saved_debugs_;
        test::GameMenusTest::TearDown();
    }

    std::shared_ptr<obj_personality_traits_menu> open_window(std::shared_ptr<PersonalityTraits> traits) {
        auto window = engine::instance_create_depth_as<obj_personality_traits_menu>(
            0, 0, 0, engine::obj::obj_personality_traits_menu);
        window->initialize(std::move(traits), "Trial 1/2",
                           [this](const std::shared_ptr<PersonalityTraits>& t) { done.push_back(t); });
        return window;
    }
    // A Step of the window with a key pressed (0: none) and the mouse where it is.
    static void step_with_key(obj_personality_traits_menu& window, int key) {
        if (key) engine::input_key_event(key, true);
        engine::input_latch();
        window.on_step();
        if (key) engine::input_key_event(key, false);
        engine::input_latch();
    }
    // Picks the openness slider's second option and presses Play, each in a Step of its own.
    static void pick_and_play(obj_personality_traits_menu& window) {
        step_with_key(window, '2');
        step_with_key(window, engine::vk_space);
    }
    static int steps_until_gone(obj_personality_traits_menu& window, int limit = 20) {
        int steps = 0;
        while (window.exists() && steps < limit) {
            window.on_step();
            ++steps;
        }
        return steps;
    }

    std::vector<std::shared_ptr<PersonalityTraits>> done;

private:
    std::shared_ptr<DebugSettings> saved_debugs_;
};

TEST_F(TraitsWindowTest, PlacementWithAndWithoutTheTraitReport) {
    auto window = open_window(std::make_shared<PersonalityTraits>());
    window->on_step();
    EXPECT_EQ((std::vector<double>{window->menu_x1, window->menu_y1, window->menu_x2, window->menu_y2}),
              (std::vector<double>{1135, 60, 1525, 650}));
    const double iw = engine::sprite_get_width(spr_info_icon), ih = engine::sprite_get_height(spr_info_icon);
    EXPECT_EQ((std::vector<double>{window->info_x1, window->info_y1, window->info_x2, window->info_y2}),
              (std::vector<double>{1495 - iw, 70, 1495, 70 + ih}));
    Debugs->show_trait_data = true;
    window->on_step();
    EXPECT_EQ((std::vector<double>{window->menu_x1, window->menu_y1, window->menu_x2, window->menu_y2}),
              (std::vector<double>{1135, 20, 1525, 610}));
    engine::display_set_gui_size(1281, 721);  // halves round to even
    Debugs->show_trait_data = false;
    window->on_step();
    EXPECT_EQ((std::vector<double>{window->menu_x1, window->menu_y1, window->menu_x2, window->menu_y2}),
              (std::vector<double>{816, -30, 1206, 560}));  // -29.5 rounds to -30
}

// The report hangs below the window where it fits; where it would run past the screen's bottom edge (the whole
// report, about 250 by 330 pixels, does on a 900-pixel screen) it stands left of the panel, all of it on the
// screen and clear of the panel.
TEST_F(TraitsWindowTest, TheTraitReportStandsWhereAllOfItIsOnTheScreen) {
    Debugs->show_trait_data = true;
    auto window = open_window(std::make_shared<PersonalityTraits>());
    const double margin = 10;  // the report's box around its text
    struct Case {
        int gui_height;
        double text_height;
        bool below;
    } cases[] = {{900, 330, false}, {900, 100, true}, {1400, 330, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gui_height << " " << c.text_height);
        engine::display_set_gui_size(1600, c.gui_height);
        window->on_step();
        const double w = 250, h = c.text_height;
        const auto origin = window->trait_report_origin(w, h);
        EXPECT_LE(origin.y + h + margin, c.gui_height);
        EXPECT_GE(origin.y - margin, 0);
        EXPECT_GE(origin.x - margin, 0);
        if (c.below) {
            EXPECT_EQ(origin.x, window->menu_x1 - 62);
            EXPECT_EQ(origin.y, window->menu_y2 + 5);
        } else {
            EXPECT_LE(origin.x + w + margin, window->menu_x1 - window->padding);
        }
    }
}

TEST_F(TraitsWindowTest, SlidesInAndOutAndClosedFromOutsideNeverCallsBack) {
    auto window = open_window(std::make_shared<PersonalityTraits>());
    EXPECT_EQ(window->animated_relative_offset_x, 1);
    std::vector<double> offsets;
    for (int k = 0; k < 3; ++k) {
        window->on_step();
        offsets.push_back(window->animated_relative_offset_x);
    }
    EXPECT_EQ(offsets, (std::vector<double>{0.75, 0.5625, 0.421875}));
    for (int k = 0; k < 60; ++k) window->on_step();  // at rest
    window->closing = true;
    EXPECT_EQ(steps_until_gone(*window), 9);
    EXPECT_TRUE(done.empty());

    // At infinite speed the window is in place at once and goes in the Step that finds it closing.
    config->game_speed = -1;
    auto fast = open_window(std::make_shared<PersonalityTraits>());
    fast->on_step();
    EXPECT_EQ(fast->animated_relative_offset_x, 0);
    fast->closing = true;
    EXPECT_EQ(steps_until_gone(*fast), 1);
}

TEST_F(TraitsWindowTest, PlayHandsOverTheEditedRecordOnceAndClosesOrStaysFrozen) {
    for (bool leave_open : {false, true}) {
        config->leave_traits_menu_open_when_playing = leave_open;
        done.clear();
        auto traits = std::make_shared<PersonalityTraits>(PersonalityTraits{0.5, 0.5, 0.5, 0.5, 0.5});
        auto window = open_window(traits);
        // Fixed traits are set as soon as the window is built.
        EXPECT_EQ(traits->conscientiousness, 0.4);
        EXPECT_EQ(traits->neuroticism, 0.9);
        for (int k = 0; k < 60; ++k) window->on_step();  // slid in
        pick_and_play(*window);
        ASSERT_EQ(done.size(), 1u);
        EXPECT_EQ(done[0], traits);  // the caller's own record
        EXPECT_EQ(traits->openness, 0.75);
        EXPECT_TRUE(window->frozen);
        EXPECT_TRUE(window->done_callback_called);
        EXPECT_EQ(window->closing, !leave_open);
        // Frozen: the menu takes no more input.
        step_with_key(*window, '1');
        EXPECT_EQ(traits->openness, 0.75);
        if (leave_open) {
            for (int k = 0; k < 30; ++k) window->on_step();
            EXPECT_TRUE(window->exists());
            window->closing = true;
        }
        // The press's Step and the key's were the first two closing Steps.
        EXPECT_EQ(steps_until_gone(*window), leave_open ? 9 : 7);
        EXPECT_EQ(done.size(), 1u);
    }

    // At infinite speed Play destroys the window within its own Step.
    config->game_speed = -1;
    config->leave_traits_menu_open_when_playing = false;
    auto window = open_window(std::make_shared<PersonalityTraits>());
    pick_and_play(*window);
    EXPECT_FALSE(window->exists());
    EXPECT_EQ(window->menu, nullptr);
}

TEST_F(TraitsWindowTest, InfoIconTogglesTheInstructionsPopupWhichGoesWithTheWindow) {
    auto window = open_window(std::make_shared<PersonalityTraits>());
    window->on_step();
    const double ix = window->info_x1 + 2, iy = window->info_y1 + 2;
    auto click_icon = [&] {
        mouse_at(ix, iy, true);
        window->on_step();
        mouse_at(ix, iy);
    };
    click_icon();
    EXPECT_TRUE(window->info_hovered);
    auto popup = engine::instance_get_as<obj_popup_menu>(window->info_menu);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->menu_width, 750);
    EXPECT_FALSE(popup->menu_height.has_value());
    EXPECT_EQ(popup->halign, 0);
    EXPECT_EQ(popup->valign, 1);
    click_icon();  // a second click destroys it at once
    EXPECT_FALSE(popup->exists());
    EXPECT_EQ(window->info_menu, engine::noone);
    click_icon();
    popup = engine::instance_get_as<obj_popup_menu>(window->info_menu);
    ASSERT_TRUE(popup);

    // A frozen window's icon still works; a closing one's does not, and tells the popup to close.
    window->frozen = true;
    mouse_at(ix, iy);
    window->on_step();
    EXPECT_TRUE(window->info_hovered);
    window->closing = true;
    mouse_at(ix, iy, true);
    window->on_step();
    EXPECT_FALSE(window->info_hovered);
    EXPECT_TRUE(popup->exists());
    EXPECT_TRUE(popup->closing);

    // Destroying the window destroys an open popup.
    auto second = open_window(std::make_shared<PersonalityTraits>());
    mouse_at(0, 0);
    second->on_step();
    mouse_at(second->info_x1 + 2, second->info_y1 + 2, true);
    second->on_step();
    auto second_popup = engine::instance_get_as<obj_popup_menu>(second->info_menu);
    ASSERT_TRUE(second_popup);
    engine::instance_destroy(*second);
    EXPECT_FALSE(second_popup->exists());
}

TEST_F(TraitsWindowTest, WithTheTraitReportOnThePlayersHumansFollowTheTraitsEveryStep) {
    auto saved = engine::object_set_factory(engine::obj::obj_human_player, [] { return std::make_shared<TraitsReceiver>(); });
    auto human = engine::instance_create_depth_as<TraitsReceiver>(0, 0, 0, engine::obj::obj_human_player);
    auto traits = std::make_shared<PersonalityTraits>();
    auto window = open_window(traits);
    window->on_step();
    EXPECT_TRUE(human->received.empty());  // report off
    Debugs->show_trait_data = true;
    window->on_step();
    pick_and_play(*window);
    window->on_step();
    // The slider keeps the record on one of its options from its first Step on.
    EXPECT_EQ(human->received, (std::vector<double>{0.25, 0.75, 0.75, 0.75}));
    engine::object_set_factory(engine::obj::obj_human_player, saved);
}

// --- the promise ------------------------------------------------------------------------------------------------

struct TraitsPromiseTest : TraitsWindowTest {
    void SetUp() override {
        TraitsWindowTest::SetUp();
        engine::clock_set_manual(16667);
        engine::run_frame();
    }
    void TearDown() override {
        engine::clock_set_real();
        TraitsWindowTest::TearDown();
    }
    static std::shared_ptr<obj_personality_traits_menu> window_at(int n) {
        return engine::instance_get_as<obj_personality_traits_menu>(
            engine::instance_find(engine::obj::obj_personality_traits_menu, n));
    }
};

TEST_F(TraitsPromiseTest, WithNoWindowOpenTheWindowIsThereAtOnceAndPlayFulfilsWithTheChoices) {
    auto closed = wait_close_all_personality_traits_menus();
    EXPECT_EQ(closed->state(), PromiseState::fulfilled);

    auto traits = std::make_shared<PersonalityTraits>(PersonalityTraits{0.5, 0.5, 0.5, 0.5, 0.5});
    double seen_during_press = -1;
    auto promise = get_personality_traits_via_menu(traits, "Trial 1/3");
    promise->and_then([&](const engine::RValue&) { seen_during_press = traits->openness; });
    auto window = window_at(0);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->traits, traits);
    EXPECT_EQ(traits->extraversion, 0.6);  // fixed traits are already set
    EXPECT_EQ(promise->state(), PromiseState::pending);
    pick_and_play(*window);
    ASSERT_EQ(promise->state(), PromiseState::fulfilled);
    EXPECT_EQ(seen_during_press, 0.75);
    EXPECT_EQ(promise->value().struct_value().get("openness").to_real(), 0.75);
}

TEST_F(TraitsPromiseTest, ASecondRequestClosesTheOpenWindowWhosePromiseNeverSettles) {
    auto first_traits = std::make_shared<PersonalityTraits>();
    auto first = get_personality_traits_via_menu(first_traits, "Trial 1/3");
    auto first_window = window_at(0);
    ASSERT_TRUE(first_window);
    for (int k = 0; k < 60; ++k) engine::run_frame();  // slid in
    auto second_traits = std::make_shared<PersonalityTraits>();
    auto second = get_personality_traits_via_menu(second_traits, "Trial 2/3");
    EXPECT_TRUE(first_window->closing);
    EXPECT_EQ(engine::instance_number(engine::obj::obj_personality_traits_menu), 1);  // not yet the new one
    int frames = 0;
    while (first_window->exists() && frames < 20) {
        engine::run_frame();
        ++frames;
    }
    EXPECT_EQ(frames, 9);
    // The waiter finds the old window gone in the next frame and the new one is made then.
    engine::run_frame();
    auto second_window = window_at(0);
    ASSERT_TRUE(second_window);
    EXPECT_EQ(second_window->traits, second_traits);
    pick_and_play(*second_window);
    EXPECT_EQ(second->state(), PromiseState::fulfilled);
    EXPECT_EQ(first->state(), PromiseState::pending);
}

TEST_F(TraitsPromiseTest, ClosingAllWaitsForTheLastWindowIncludingOneLeftOpenAfterPlay) {
    config->leave_traits_menu_open_when_playing = true;
    auto kept = get_personality_traits_via_menu(std::make_shared<PersonalityTraits>(), "a");
    auto played = window_at(0);
    pick_and_play(*played);
    ASSERT_EQ(kept->state(), PromiseState::fulfilled);
    auto waiting = open_window(std::make_shared<PersonalityTraits>());
    waiting->on_step();
    waiting->on_step();  // a few Steps further in its slide than the other

    auto closed = wait_close_all_personality_traits_menus();
    EXPECT_TRUE(played->closing);
    EXPECT_TRUE(waiting->closing);
    int frames = 0, gone_at = -1;
    while (closed->state() == PromiseState::pending && frames < 20) {
        engine::run_frame();
        ++frames;
        if (gone_at < 0 && !played->exists() && !waiting->exists()) gone_at = frames;
    }
    EXPECT_EQ(closed->state(), PromiseState::fulfilled);
    ASSERT_GT(gone_at, 1);
    EXPECT_EQ(frames, gone_at + 1);  // the waiter, stepped before the windows, sees them gone a frame later
}

}  // namespace
}  // namespace qm
