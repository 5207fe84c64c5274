// The popup host: placement, size, opening and closing, freeing its menu, and input under stacked popups.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/object_table.h"
#include "menus/create_popup_menu.h"
#include "menus_test_support.h"

namespace qm {
namespace {

using test::ProbeLine;

struct PopupTest : test::GameMenusTest {
    // A definition holding one probe line in its body (and counting how often its menus are freed).
    MenuDefinitionRef one_line(std::shared_ptr<ProbeLine> line) {
        auto def = std::make_shared<MenuDefinition>(std::vector<MenuEntryDefinitionRef>{},
                                                    std::vector<MenuEntryDefinitionRef>{std::move(line)},
                                                    std::vector<MenuEntryDefinitionRef>{});
        def->free_event.listen([this](const EventArgs&) { ++frees; });
        return def;
    }
    int frees = 0;
};

TEST_F(PopupTest, PlacementFollowsAlignmentPaddingAndTheGuiSize) {
    const struct {
        int halign, valign;
        double padding, width, height;
        double x1, y1, x2, y2;
    } cases[] = {
        {1, 1, 10, 450, 300, 585, 310, 1035, 610},   // centred
        {0, 1, 10, 450, 300, 20, 310, 470, 610},     // left edge: margin 10 and the padding
        {2, 1, 10, 450, 300, 1150, 310, 1600, 610},  // right edge: the padding is added there too
        {1, 0, 10, 450, 300, 585, 20, 1035, 320},
        {1, 2, 10, 450, 300, 585, 600, 1035, 900},
        {1, 1, 0, 451, 301, 574, 299, 1025, 600},    // odd sizes floor the centred corner
        {0, 2, 4, 100.5, 50.5, 14, 843, 115, 894},   // sizes round up, the far corner rounds up again
    };
    for (const auto& c : cases) {
        auto popup = create_popup_menu(one_line(std::make_shared<ProbeLine>()), c.width, c.height);
        popup->halign = c.halign;
        popup->valign = c.valign;
        popup->padding = c.padding;
        popup->on_step();
        EXPECT_EQ((std::vector<double>{popup->menu_x1, popup->menu_y1, popup->menu_x2, popup->menu_y2}),
                  (std::vector<double>{c.x1, c.y1, c.x2, c.y2}))
            << c.halign << "," << c.valign << " padding " << c.padding;
        engine::instance_destroy(*popup);
    }

    // Any other alignment keeps the last placement.
    auto popup = create_popup_menu(one_line(std::make_shared<ProbeLine>()), 450, 300);
    popup->on_step();
    popup->halign = 7;
    popup->valign = -1;
    engine::display_set_gui_size(800, 600);
    popup->on_step();
    EXPECT_EQ(popup->menu_x1, 585);
    EXPECT_EQ(popup->menu_y1, 310);
}

TEST_F(PopupTest, InitializeRoundsTheWidthUpKeepsAHeightAndPlaysTheOpeningSound) {
    engine::audio_register_sound(snd_ui_popup, "snd_ui_popup", "snd_ui_popup.wav");
    engine::audio_record_start();
    auto line = std::make_shared<ProbeLine>(120);
    auto fitted = create_popup_menu(one_line(line), 449.2);
    auto fixed = create_popup_menu(one_line(line), 450.5, 333.3);
    const auto played = engine::audio_record_take();
    engine::audio_record_stop();
    EXPECT_EQ(fitted->menu_width, 450);
    EXPECT_EQ(fixed->menu_width, 451);
    ASSERT_TRUE(fixed->menu_height.has_value());
    EXPECT_EQ(*fixed->menu_height, 333.3);
    EXPECT_FALSE(fitted->menu_height.has_value());
    std::vector<int> sounds;
    for (const auto& call : played)
        if (call.call == "play") sounds.push_back(call.target);
    EXPECT_EQ(sounds, (std::vector<int>{snd_ui_popup, snd_ui_popup}));
    EXPECT_EQ(fitted->x, 0);
    EXPECT_EQ(fitted->y, 0);
    EXPECT_EQ(fitted->depth(), 0);
    // One definition, two popups, two menus of their own.
    ASSERT_TRUE(fitted->menu && fixed->menu);
    EXPECT_NE(fitted->menu.get(), fixed->menu.get());

    // A fitted height is the content's, rounded up, and follows it; a fixed one is rounded up.
    fitted->on_step();
    fixed->on_step();
    EXPECT_EQ(fitted->menu_y2 - fitted->menu_y1, 120);
    EXPECT_EQ(fixed->menu_y2 - fixed->menu_y1, 334);
    line->height = 200.25;
    fitted->on_step();
    fixed->on_step();
    EXPECT_EQ(fitted->menu_y2 - fitted->menu_y1, 201);
    EXPECT_EQ(fixed->menu_y2 - fixed->menu_y1, 334);
}

TEST_F(PopupTest, UnfoldsThenFoldsAfterCloseAndFreesItsMenuOnce) {
    auto line = std::make_shared<ProbeLine>();
    auto popup = create_popup_menu(one_line(line), 400);
    const engine::InstanceId id = popup->id();
    mouse_at(800, 450);  // on the line, so that it is the active entry
    std::vector<double> shares;
    for (int k = 0; k < 3; ++k) {
        popup->on_step();
        shares.push_back(popup->animated_relative_height);
    }
    EXPECT_EQ(shares, (std::vector<double>{0.5, 0.75, 0.875}));

    // BACK and other codes leave it open.
    for (MenuResult r : {MENU_RESULT_BACK, 4, MENU_RESULT_NONE}) {
        line->result = r;
        popup->on_step();
        EXPECT_FALSE(popup->closing) << r;
    }
    const double before = popup->animated_relative_height;
    line->result = MENU_RESULT_CLOSE;
    popup->on_step();
    EXPECT_TRUE(popup->closing);
    EXPECT_EQ(popup->animated_relative_height, before);  // folding starts in the next Step
    const int steps_before = line->active_steps;
    int closing_steps = 0;
    while (engine::instance_exists(id) && closing_steps < 10) {
        popup->on_step();
        ++closing_steps;
    }
    EXPECT_EQ(closing_steps, 4);
    EXPECT_EQ(line->active_steps, steps_before);  // no longer stepped while closing
    EXPECT_EQ(frees, 1);
    EXPECT_EQ(popup->menu, nullptr);
    popup->on_clean_up();  // a second Clean Up finds nothing to free
    EXPECT_EQ(frees, 1);
}

TEST_F(PopupTest, ClosedFromOutsideItFoldsFromWhereItIs) {
    const struct {
        int open_steps;
        int closing_steps;
    } cases[] = {{0, 1}, {1, 3}, {6, 4}};
    for (const auto& c : cases) {
        auto line = std::make_shared<ProbeLine>();
        auto popup = create_popup_menu(one_line(line), 400);
        const engine::InstanceId id = popup->id();
        for (int k = 0; k < c.open_steps; ++k) popup->on_step();
        const int stepped = line->active_steps;
        popup->closing = true;
        int closing_steps = 0;
        while (engine::instance_exists(id) && closing_steps < 10) {
            popup->on_step();
            ++closing_steps;
        }
        EXPECT_EQ(closing_steps, c.closing_steps) << "after " << c.open_steps << " open steps";
        EXPECT_EQ(line->active_steps, stepped);
    }
}

TEST_F(PopupTest, RoomChangeAndDestroyFromItsOwnMenuFreeTheMenuOnce) {
    auto popup = create_popup_menu(one_line(std::make_shared<ProbeLine>()), 400);
    auto kept = create_popup_menu(one_line(std::make_shared<ProbeLine>()), 400);
    popup->persistent = false;
    kept->persistent = true;
    engine::instances_end_room();
    EXPECT_FALSE(popup->exists());
    EXPECT_TRUE(kept->exists());
    EXPECT_EQ(frees, 1);
    engine::instance_destroy(*kept);
    EXPECT_EQ(frees, 2);

    // An action that destroys its own popup inside the menu's step: the step finishes on the held menu.
    auto line = std::make_shared<ProbeLine>();
    auto self_closing = create_popup_menu(one_line(line), 400);
    line->on_active_step = [&] { engine::instance_destroy(*self_closing); };
    line->result = MENU_RESULT_CLOSE;
    mouse_at(800, 450);
    self_closing->on_step();
    EXPECT_FALSE(self_closing->exists());
    EXPECT_EQ(line->active_steps, 1);
    EXPECT_EQ(frees, 3);
}

TEST_F(PopupTest, ThePopupOnTopTakesTheMouseWhereItCoversAnother) {
    auto lower_line = std::make_shared<ProbeLine>(400);
    auto upper_line = std::make_shared<ProbeLine>(100);
    auto lower = create_popup_menu(one_line(lower_line), 600, 600);
    auto upper = create_popup_menu(one_line(upper_line), 450);
    // Steps in frame order: the lower popup first.
    auto step_both = [&] {
        lower->on_step();
        upper->on_step();
    };
    mouse_at(800, 450);  // inside both
    step_both();
    EXPECT_EQ(lower_line->hits, 1);  // the upper one is placed only by its first Step
    EXPECT_EQ(upper_line->hits, 1);
    step_both();
    EXPECT_EQ(lower_line->hits, 1);
    EXPECT_EQ(upper_line->hits, 2);
    EXPECT_EQ(lower->menu_mouse_x, -1e9);

    mouse_at(800, 250);  // inside the lower one only
    step_both();
    EXPECT_EQ(lower_line->hits, 2);
    EXPECT_EQ(lower->menu_mouse_y, 250);

    // Gone from the top, it no longer covers.
    engine::instance_destroy(*upper);
    mouse_at(810, 460);
    lower->on_step();
    EXPECT_EQ(lower_line->hits, 3);
}

}  // namespace
}  // namespace qm
