// Entry definitions and the runtime entries made from them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "menu/common_menu_configurations.h"
#include "menu/menu_entry.h"
#include "menu/menu_entry_definition.h"

using namespace qm;

namespace {

// Records what reaches its hooks.
class RecordingDefinition : public MenuEntryDefinition {
public:
    using MenuEntryDefinition::MenuEntryDefinition;
    // Tests the base entry definition and the entries made from it. RecordingDefinition overrides
    // every hook to count or record what reaches it, which lets the tests see how the base changes
    // the rectangle, height and results around the hooks. Covered are the enabled test, the inert
    // base with no hooks, paddings, and each entry's own state and cleanup. The last test checks
    // that a definition shares the common style object rather than copying it. ensure_style must
    // run first in each test, since a definition takes the common style when it is built.
    int initialized = 0;
    int cleaned = 0;
    // The height the hook reports, before paddings.
    double hook_height = 20;
    // Each records the x1, y1, x2 the hook received.
    std::vector<double> step_rect, render_rect;
    // The width passed to the height hook, −1 until the hook is first called.
    double height_width = -1;

protected:
    bool _is_interactable_type_virtual() override { return true; }
    void _initialize_virtual(MenuEntry&) override { ++initialized; }
    MenuResult _step_virtual(MenuEntry&, MenuController&, double, double, bool, double x1, double y1,
                             double x2) override {
        step_rect = {x1, y1, x2};
        // CLOSE shows that the hook's result passes out of step.
        return MENU_RESULT_CLOSE;
    }
    void _render_virtual(MenuEntry&, MenuController&, double, double, bool, double x1, double y1,
                         double x2) override {
        render_rect = {x1, y1, x2};
    }
    double _get_height_virtual(MenuEntry&, double width) override {
        height_width = width;
        return hook_height;
    }
    void _cleanup_virtual(MenuEntry&) override { ++cleaned; }
};

void ensure_style() {
    if (!CommonMenuStyle) initialize_common_menu_configurations();
}

}  // namespace

TEST(MenuEntryDefinition, EnabledFollowsTheTestAndIsAlwaysTrueWithoutOne) {
    ensure_style();
    bool answer = false;
    auto tested = std::make_shared<MenuEntryDefinition>([&] { return answer; });
    auto untested = std::make_shared<MenuEntryDefinition>();
    EXPECT_TRUE(untested->is_enabled());
    EXPECT_FALSE(tested->is_enabled());
    answer = true;
    EXPECT_TRUE(tested->is_enabled());
}

TEST(MenuEntryDefinition, TheBareBaseIsInertAtEveryWidth) {
    ensure_style();
    auto bare = std::make_shared<MenuEntryDefinition>();
    MenuController controller;
    auto entry = bare->create_instance(nullptr);
    EXPECT_FALSE(bare->is_interactable_type());
    EXPECT_EQ(entry->step(controller, 5, 5, true, 0, 0, 100), MENU_RESULT_NONE);
    // The base reports 0 at every width, 0 included.
    for (double width : {0.0, 1.0, 640.0}) EXPECT_EQ(entry->get_height(width), 0);
    // Render and free run with no overriding hook.
    entry->render(controller, 5, 5, true, 0, 0, 100);
    entry->free();
}

TEST(MenuEntryDefinition, SetPaddingsFillsMissingOnesWithZeroAndReturnsTheDefinition) {
    ensure_style();
    auto def = std::make_shared<MenuEntryDefinition>();
    def->set_paddings(9, 9, 9, 9);
    // Returns the definition itself for chaining; missing arguments become 0.
    EXPECT_EQ(&def->set_paddings(5), def.get());
    EXPECT_EQ(def->_padding_left, 5);
    EXPECT_EQ(def->_padding_top, 0);
    EXPECT_EQ(def->_padding_right, 0);
    EXPECT_EQ(def->_padding_bot, 0);
    def->set_paddings(1, 2, 3, 4);
    EXPECT_EQ(&def->set_paddings(), def.get());
    for (double p : {def->_padding_left, def->_padding_top, def->_padding_right, def->_padding_bot}) EXPECT_EQ(p, 0);
}

TEST(MenuEntryDefinition, PaddingsNarrowTheRenderRectangleAndAddToTheHeightButNotToTheStep) {
    ensure_style();
    auto def = std::make_shared<RecordingDefinition>();
    def->set_paddings(4, 3, 2, 1);
    MenuController controller;
    auto entry = def->create_instance(nullptr);
    for (double width : {50.0, 100.0}) {
        // Height is the hook's 20 plus top 3 and bottom 1; the width goes to the hook unchanged,
        // with no deduction for the side paddings.
        EXPECT_EQ(entry->get_height(width), 24);
        EXPECT_EQ(def->height_width, width);
    }
    EXPECT_TRUE(def->is_interactable_type());
    EXPECT_EQ(entry->step(controller, 0, 0, true, 10, 10, 110), MENU_RESULT_CLOSE);
    // Step gets the rectangle without paddings, so clicks cover the whole row.
    EXPECT_EQ(def->step_rect, (std::vector<double>{10, 10, 110}));
    entry->render(controller, 0, 0, true, 10, 10, 110);
    // Render gets it narrowed: 10 + 4, 10 + 3, 110 − 2.
    EXPECT_EQ(def->render_rect, (std::vector<double>{14, 13, 108}));
    entry->free();
}

TEST(MenuEntry, EachEntryInitialisesOnceHasItsOwnStateAndIsCleanedUpOnce) {
    ensure_style();
    auto def = std::make_shared<RecordingDefinition>();
    auto first = def->create_instance(nullptr);
    auto second = def->create_instance(nullptr);
    // Each create_instance calls the initialize hook once.
    EXPECT_EQ(def->initialized, 2);
    EXPECT_EQ(first->menu_entry_definition, def);
    EXPECT_EQ(second->menu_entry_definition, def);
    ASSERT_TRUE(first->custom_state.is_struct());
    ASSERT_TRUE(second->custom_state.is_struct());
    EXPECT_EQ(first->custom_state.struct_value().size(), 0u);
    first->custom_state.struct_value().set("hover", true);
    // Each entry has its own custom_state struct, so a key set on one is absent from the other.
    EXPECT_FALSE(second->custom_state.struct_value().has("hover"));
    first->free();
    second->free();
    EXPECT_EQ(def->cleaned, 2);
    first->free();  // a repeated free does not clean up again
    EXPECT_EQ(def->cleaned, 2);
}

TEST(MenuEntryDefinition, TheStyleIsTheCommonRecordSharedByReference) {
    ensure_style();
    auto before = std::make_shared<MenuEntryDefinition>();
    auto held = CommonMenuStyle;
    EXPECT_EQ(before->style, held);
    const int old_colour = held->label_color;
    held->label_color = 0x123456;
    // The change to the shared object shows through the definition's style.
    EXPECT_EQ(before->style->label_color, 0x123456);
    CommonMenuStyle = std::make_shared<MenuStyling>(1, 1, 1, 1, 1, "other");
    auto after = std::make_shared<MenuEntryDefinition>();
    // Replacing the global affects only definitions made afterwards.
    EXPECT_EQ(before->style, held);
    EXPECT_EQ(after->style->font_name, "other");
    // Restores the colour and the global for other tests.
    held->label_color = old_colour;
    CommonMenuStyle = held;
}
