// Layout, active entry, scrolling and results of a menu section.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/input.h"
#include "menu/common_menu_configurations.h"
#include "menu/menu_section.h"

using namespace qm;

namespace {

// A line of fixed height (or a height of the width) that records how it was stepped.
class LineDefinition : public MenuEntryDefinition {
public:
    // A negative height never reaches this constructor: section_of passes the magnitude and turns
    // the sign into can_be_active.
    LineDefinition(double height, bool can_be_active) : height_(height), can_be_active_(can_be_active) {}
    std::function<double(double)> height_of_width;
    MenuResult result = MENU_RESULT_NONE;
    // One flag per step, in order, so a test can check whether the line was stepped as active at
    // each step. step_rect holds only the last step's x1, y1 and x2.
    std::vector<bool> step_active;
    std::vector<double> step_rect;
    // Every width the section measured this line at, in order; tests read the last one.
    std::vector<double> measured_widths;

protected:
    bool _is_interactable_type_virtual() override { return can_be_active_; }
    MenuResult _step_virtual(MenuEntry&, MenuController&, double, double, bool is_active, double x1, double y1,
                             double x2) override {
        step_active.push_back(is_active);
        step_rect = {x1, y1, x2};
        return result;
    }
    double _get_height_virtual(MenuEntry&, double width) override {
        measured_widths.push_back(width);
        // height_of_width, when set, wins over the fixed height, so a test can return different
        // heights for different widths.
        return height_of_width ? height_of_width(width) : height_;
    }

private:
    double height_;
    bool can_be_active_;
};

using LineRef = std::shared_ptr<LineDefinition>;

// Held keys: check_pressed reports them at every step while they are set, so one setting moves the
// active line once per step.
struct Keys {
    bool down = false, up = false;
};

// A controller with the mouse and keyboard as the test says, and down/up read from `keys`.
MenuController make_controller(bool mouse, bool keyboard, const Keys* keys = nullptr) {
    MenuController c;
    c.is_mouse_enabled = [mouse] { return mouse; };
    c.is_keyboard_enabled = [keyboard] { return keyboard; };
    // With no keys every check is false; only DOWN and UP are ever reported.
    c.check_pressed = [keys](MenuInput a) {
        return keys && ((a == MENU_INPUT_DOWN && keys->down) || (a == MENU_INPUT_UP && keys->up));
    };
    return c;
}

class MenuSectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!CommonMenuStyle) initialize_common_menu_configurations();
        // Reset and then latch, so no wheel turn or key from an earlier test is visible to this
        // one.
        engine::input_reset();
        engine::input_latch();
    }
    void TearDown() override { engine::input_reset(); }

    // Lines of the given heights; negative heights make non-interactable lines.
    std::unique_ptr<_MenuSection> section_of(const std::vector<double>& heights, bool interactive = true) {
        std::vector<MenuEntryDefinitionRef> defs;
        lines.clear();
        for (double h : heights) {
            // Zero counts as interactable, since only negative heights clear the flag.
            lines.push_back(std::make_shared<LineDefinition>(h < 0 ? -h : h, h >= 0));
            defs.push_back(lines.back());
        }
        return std::make_unique<_MenuSection>(nullptr, interactive, defs);
    }

    // One frame with the wheel turned (positive: up).
    static void wheel_frame(int notches) {
        // The turn becomes visible only after the latch, and it stays visible to every step until
        // the next latch.
        engine::input_mouse_wheel(notches);
        engine::input_latch();
    }

    std::vector<LineRef> lines;
};

}  // namespace

TEST_F(MenuSectionTest, AnEmptySectionHasNoHeightNoBarAndNoActiveEntry) {
    auto section = section_of({});
    MenuController c = make_controller(true, true);
    EXPECT_EQ(section->get_content_height(300), 0);
    EXPECT_EQ(section->step(c, 10, 10, 0, 0, 300, 200), MENU_RESULT_NONE);
    EXPECT_FALSE(section->scroll_bar_visible);
    EXPECT_EQ(section->active_entry_index, -1);
    EXPECT_FALSE(section->set_active_entry(0));
}

TEST_F(MenuSectionTest, SetActiveEntryTakesOnlyValidIndicesAndIgnoresInteractability) {
    auto section = section_of({20, -20, 20});
    const struct {
        int index;
        bool accepted;
        int active_after;
    } cases[] = {{1, true, 1}, {-1, false, 1}, {3, false, 1}, {2, true, 2}, {0, true, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(section->set_active_entry(c.index), c.accepted) << c.index;
        EXPECT_EQ(section->active_entry_index, c.active_after) << c.index;
    }
}

TEST_F(MenuSectionTest, EntriesAreLaidOutWithoutGapsAndStepsGetScrolledEdges) {
    auto section = section_of({20.7, 30, 10});
    MenuController c = make_controller(false, false);
    // This is 20.7 + 30 + 10, not rounded.
    EXPECT_DOUBLE_EQ(section->get_content_height(300), 60.7);
    // Heights are measured at the width the rows are drawn in: 300 less 10 for the section's margins and
    // 10 for the row's own, the content height included.
    EXPECT_EQ(lines[0]->measured_widths.back(), 280);
    section->step(c, 0, 0, 0, 0, 300, 200);
    // Rows are rounded down when laid out. 20.7 gives a first row of 0..20, so the next row runs
    // from 20 to 50 and the last ends at 60; each spans x 5..285, 280 wide.
    const std::vector<std::vector<double>> expected = {{5, 0, 285, 20}, {5, 20, 285, 50}, {5, 50, 285, 60}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Rect& r = section->entry_rects[i];
        EXPECT_EQ((std::vector<double>{r.x1, r.y1, r.x2, r.y2}), expected[i]) << i;
        EXPECT_EQ(lines[i]->measured_widths.back(), r.get_width()) << i;
        EXPECT_EQ(lines[i]->measured_widths.back(), 280) << i;
    }
    // A step gets the row's left, top and right edges: 5, 20 and 285 for the second line.
    EXPECT_EQ(lines[1]->step_rect, (std::vector<double>{5, 20, 285}));
}

TEST_F(MenuSectionTest, TheScrollBarColumnNarrowsEntriesOnceShownAndStaysReserved) {
    auto section = section_of({100, 100, 100, 100});
    MenuController c = make_controller(false, false);
    // 400 of content fits in 500, so no bar is shown.
    section->step(c, 0, 0, 0, 0, 300, 500);
    EXPECT_FALSE(section->scroll_bar_visible);
    EXPECT_EQ(section->entry_rects[0].x2, 285);
    // 400 of content in 200 needs the bar, which is placed in the column 288..300, 12 wide.
    section->step(c, 0, 0, 0, 0, 300, 200);
    EXPECT_TRUE(section->scroll_bar_visible);
    EXPECT_EQ(section->scroll_bar_x1, 288);
    EXPECT_EQ(section->scroll_bar_x2, 300);
    section->step(c, 0, 0, 0, 0, 300, 500);  // hidden again: the column stays reserved
    EXPECT_FALSE(section->scroll_bar_visible);
    // 285 less the 12-pixel column gives 273, and the measured width of 280 less 12 gives 268.
    EXPECT_EQ(section->entry_rects[0].x2, 273);
    EXPECT_EQ(lines[0]->measured_widths.back(), 268);
}

TEST_F(MenuSectionTest, TheHandleIsTheVisibleFractionAndStopsTwoPixelsAboveTheBottom) {
    auto section = section_of({100, 100, 100, 100});
    MenuController c = make_controller(false, false);
    // The section spans y 50..250, so 200 of 400 is shown and the handle is half the track: 100
    // tall.
    section->step(c, 0, 0, 0, 50, 300, 250);
    EXPECT_EQ(section->scroll_bar_y1, 50);
    EXPECT_EQ(section->scroll_bar_y2, 150);
    // Both offsets are set so the step sees no easing; -200 is the end of the range, 400 - 200.
    section->animated_draw_offset_y = -200;
    section->draw_offset_y = -200;
    section->step(c, 0, 0, 0, 50, 300, 250);
    // At the end of the range the handle moves 98 rather than 100, so its bottom lands at 248, two
    // pixels above the track's 250.
    EXPECT_EQ(section->scroll_bar_y1, 50 + 98);
    EXPECT_EQ(section->scroll_bar_y2, 150 + 98);
}

TEST_F(MenuSectionTest, TheWheelScrollsOnlyTallContentAndOvershootEasesBack) {
    MenuController c = make_controller(true, false);
    {
        // 200 of content in a 200-tall section leaves nothing to scroll.
        auto exact = section_of({100, 100});
        wheel_frame(-1);
        exact->step(c, 0, 0, 0, 0, 300, 200);
        // No latch runs between the two steps, so both see the notch, and still the offset stays
        // 0.
        exact->step(c, 0, 0, 0, 0, 300, 200);
        EXPECT_FALSE(exact->scroll_bar_visible);
        EXPECT_EQ(exact->draw_offset_y, 0);
    }
    auto section = section_of({100, 100, 100});
    // One notch is 50 pixels. Turning up at offset 0 takes the target to 50, past the top.
    wheel_frame(1);  // up at the top overshoots
    section->step(c, 0, 0, 0, 0, 300, 200);
    EXPECT_EQ(section->draw_offset_y, 50);
    // A latch without a wheel turn clears the notch for the steps that follow.
    engine::input_latch();
    // With no input, the target halves towards 0 at each step: 50, 25, 12.5, 6.25.
    const double targets[] = {25, 12.5, 6.25};
    double shown = section->animated_draw_offset_y;
    for (double target : targets) {
        section->step(c, 0, 0, 0, 0, 300, 200);
        EXPECT_DOUBLE_EQ(section->draw_offset_y, target);
        // The shown offset moves half of the remaining distance to the target at each step.
        shown += (target - shown) * 0.5;
        EXPECT_DOUBLE_EQ(section->animated_draw_offset_y, shown);
    }
    wheel_frame(-1);
    section->step(c, 0, 0, 0, 0, 300, 200);
    // The step first eases 6.25 to 3.125 and then applies the notch down, 50 pixels.
    EXPECT_DOUBLE_EQ(section->draw_offset_y, 3.125 - 50);
}

TEST_F(MenuSectionTest, TheMouseActivatesTheInteractableLineUnderItAndClearsWhenResting) {
    // Rows: a line at 0..20, a text at 20..40 and a line at 40..60.
    auto section = section_of({20, -20, 20});
    MenuController c = make_controller(true, false);
    section->step(c, 10, 50, 0, 0, 300, 200);  // moved onto the third line
    EXPECT_EQ(section->active_entry_index, 2);
    // Moving onto a text line keeps the current active line.
    section->step(c, 10, 30, 0, 0, 300, 200);  // moved onto the text: stays
    EXPECT_EQ(section->active_entry_index, 2);
    // The same position as the last step counts as resting, and resting clears the active line.
    section->step(c, 10, 30, 0, 0, 300, 200);  // resting on the text: cleared
    EXPECT_EQ(section->active_entry_index, -1);
    section->step(c, 10, 500, 0, 0, 300, 200);  // outside without a keyboard: cleared after the default
    EXPECT_EQ(section->active_entry_index, -1);
    // In that last step the default rule made the first line active and stepped it as active. The
    // index was cleared only after the entries were stepped.
    EXPECT_TRUE(lines[0]->step_active.back());
}

TEST_F(MenuSectionTest, OnlyInteractableLinesEverBecomeActive) {
    auto section = section_of({-20, -20});
    Keys keys{true, false};
    MenuController c = make_controller(true, true, &keys);
    // The mouse hovers at 5 and 25, then rests at 25, with DOWN held at each step; even so,
    // neither text line is ever picked.
    for (double y : {5.0, 25.0, 25.0}) section->step(c, 10, y, 0, 0, 300, 200);
    EXPECT_EQ(section->active_entry_index, -1);
    for (const auto& line : lines)
        for (bool active : line->step_active) EXPECT_FALSE(active);
}

TEST_F(MenuSectionTest, AResultOtherThanNoneIsReturnedAndFreezesTheActiveEntryForThatStep) {
    auto section = section_of({20, 20});
    MenuController c = make_controller(true, false);
    section->step(c, 10, 5, 0, 0, 300, 200);
    ASSERT_EQ(section->active_entry_index, 0);
    lines[0]->result = MENU_RESULT_CAPTURED;
    EXPECT_EQ(section->step(c, 10, 25, 0, 0, 300, 200), MENU_RESULT_CAPTURED);
    EXPECT_EQ(section->active_entry_index, 0);
    EXPECT_EQ(lines[1]->step_active.size(), 2u);  // every line was still stepped
    lines[0]->result = MENU_RESULT_NONE;
    // The mouse has not moved since the captured step, yet the move made then is applied now
    // instead of counting as a rest.
    section->step(c, 10, 25, 0, 0, 300, 200);  // the earlier move counts now
    EXPECT_EQ(section->active_entry_index, 1);
}

TEST_F(MenuSectionTest, KeysMoveBetweenInteractableLinesWithoutWrappingAndScrollThemIntoView) {
    // Section 100 tall; lines 40 tall, the second a text: content 200.
    auto section = section_of({40, -40, 40, 40, 40});
    Keys keys;
    MenuController c = make_controller(false, true, &keys);
    // With a keyboard and nothing pressed, the first interactable line becomes active.
    section->step(c, 0, 0, 0, 0, 300, 100);
    EXPECT_EQ(section->active_entry_index, 0);  // the default rule
    keys.up = true;
    // UP on the first line does not wrap to the last line, and the offset stays 0.
    section->step(c, 0, 0, 0, 0, 300, 100);
    EXPECT_EQ(section->active_entry_index, 0);
    EXPECT_EQ(section->draw_offset_y, 0);
    keys = {true, false};
    section->step(c, 0, 0, 0, 0, 300, 100);
    EXPECT_EQ(section->active_entry_index, 2);  // the text is skipped
    // Rows: 0..40, a text at 40..80, then 80..120, 120..160 and 160..200. The active line's bottom
    // (120) plus a 20-pixel margin is brought to the section's bottom at 100, which gives an
    // offset of -40.
    EXPECT_EQ(section->draw_offset_y, 100 - 120 - 20);
    // DOWN is still held, so each of these steps moves one line: from 2 to 3 to 4.
    section->step(c, 0, 0, 0, 0, 300, 100);
    section->step(c, 0, 0, 0, 0, 300, 100);
    EXPECT_EQ(section->active_entry_index, 4);
    // The same rule would give 100 - 200 - 20 = -120, but the range ends at -100 and that limit
    // wins.
    EXPECT_EQ(section->draw_offset_y, 100 - 200);  // the end of the range wins for the last line
    const double before = section->draw_offset_y;
    // DOWN on the last line does not wrap, and the offset stays where it was.
    section->step(c, 0, 0, 0, 0, 300, 100);
    EXPECT_EQ(section->active_entry_index, 4);
    EXPECT_NEAR(section->draw_offset_y, before, 1e-9);
    keys = {false, true};
    section->step(c, 0, 0, 0, 0, 300, 100);
    EXPECT_EQ(section->active_entry_index, 3);
}

TEST_F(MenuSectionTest, ANonInteractiveSectionIgnoresInputButReturnsAResultOfAnEntryMadeActive) {
    auto section = section_of({100, 100, 100}, false);
    Keys keys{true, false};
    MenuController c = make_controller(true, true, &keys);
    wheel_frame(-1);
    lines[1]->result = MENU_RESULT_CLOSE;
    EXPECT_EQ(section->step(c, 10, 150, 0, 0, 300, 200), MENU_RESULT_NONE);
    EXPECT_EQ(section->active_entry_index, -1);
    EXPECT_EQ(section->draw_offset_y, 0);
    ASSERT_TRUE(section->set_active_entry(1));
    EXPECT_EQ(section->step(c, 10, 150, 0, 0, 300, 200), MENU_RESULT_CLOSE);
    EXPECT_FALSE(lines[1]->step_active.back());
    EXPECT_EQ(section->active_entry_index, 1);
}

// Both the scroll range and the column measure the rows at the width they are drawn in (280 in a section 300
// wide, 268 once the scroll bar's column is kept free); the range takes the heights unrounded, the column
// rounded down.
TEST_F(MenuSectionTest, TheScrollRangeUsesUnroundedHeightsAtTheDrawnWidth) {
    auto section = section_of({0, 0});
    // Any other width gives 999, so a height taken at a wrong width would show in the offsets.
    for (const auto& line : lines) line->height_of_width = [](double w) { return w == 280 || w == 268 ? 150.5 : 999.0; };
    MenuController c = make_controller(false, false);
    // The offset starts far below the range, so one step's easing shows the limit it eases
    // towards.
    section->draw_offset_y = -1000;
    section->step(c, 0, 0, 0, 0, 300, 200);
    // The range is 301 - 200 = 101 although the laid-out column is 300 tall.
    EXPECT_DOUBLE_EQ(section->draw_offset_y, -1000 + (-101 + 1000) * 0.5);
    // The column adds 150 and 150, each 150.5 rounded down.
    EXPECT_EQ(section->entry_rects[1].y2, 300);
}

TEST_F(MenuSectionTest, FreeingCleansEveryEntryOnceAndClearsTheSection) {
    auto section = section_of({20, 20});
    section->set_active_entry(1);
    // Freeing clears the entries, the active index and the surface.
    section->free();
    EXPECT_TRUE(section->entries.empty());
    // No step has run, yet there are two rectangles: they exist from construction, and freeing
    // leaves them in place.
    EXPECT_EQ(section->entry_rects.size(), 2u);
    EXPECT_EQ(section->active_entry_index, -1);
    EXPECT_EQ(section->surface, -1);
}
