/*
 * Checks the developer menu that make_dev_menu builds, with and without a server: its heading, the
 * order and enabling of its body entries, fresh sub-menus on each call, and how its function
 * entries and its popup react to cancelled dialogs and clicks. The fixture adds two configured
 * levels to GameMenusTest. It flattens entries into strings such as "spacer 1" or "sub-menu Start
 * session (local)", so that whole menus compare as string vectors. RecordingDialogs records the
 * dialog texts shown and supplies the queued answers.
 */
#include "menus/make_dev_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_shorthands.h"
#include "engine/object_table.h"
#include "menus/create_popup_menu.h"
#include "presentation/obj_cursor.h"
#include "menus/dev_menu_items.h"
#include "menus_test_support.h"
#include "recording_dialogs.h"

namespace qm {
namespace {

using test::RecordingDialogs;

struct DevMenuTest : test::GameMenusTest {
    void SetUp() override {
        GameMenusTest::SetUp();
        engine::object_register<obj_cursor>(engine::obj::obj_cursor);
        // The level list is replaced with exactly two files, so the list sub-menu built from it
        // has two entries; the level-list test relies on that count.
        config->levels = engine::RValue::array();
        for (const char* name : {"levels/a.txt", "levels/b.txt"}) config->levels.array_value().emplace_back(name);
    }
    // Tries each known entry kind in turn, and an unknown kind yields "?" so that it shows up as a
    // mismatch. The spacer height goes through RValue::to_string, so a height of 1 prints as
    // "spacer 1".
    static std::string label_of(const MenuEntryDefinitionRef& entry) {
        if (auto f = std::dynamic_pointer_cast<_MenuEntryDefinitionFunction>(entry)) return "function " + f->label;
        if (auto m = std::dynamic_pointer_cast<_MenuEntryDefinitionSubMenu>(entry)) return "sub-menu " + m->label;
        if (auto s = std::dynamic_pointer_cast<_MenuEntryDefinitionSpacer>(entry))
            return "spacer " + engine::RValue(s->height).to_string();
        if (auto t = std::dynamic_pointer_cast<_MenuEntryDefinitionText>(entry)) {
            // A heading flag wins over a sub-heading flag; each label is then appended after a
            // space.
            std::string text = t->is_heading ? "heading" : t->is_sub_heading ? "sub-heading" : "text";
            for (const auto& l : t->labels) text += " " + l;
            return text;
        }
        return "?";
    }
    static std::vector<std::string> labels(const std::vector<MenuEntryDefinitionRef>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(label_of(e));
        return out;
    }
};

TEST_F(DevMenuTest, EntriesAndTheirEnablingFollowWhetherAServerIsConfigured) {
    // The seven height-1 spacers sit at the even indices, so the actions land at odd ones: 1
    // server session, 3 local session, 5 generate, 7 auto-run, 9 level list, 11 level file. The
    // later index-based tests depend on this layout.
    const std::vector<std::string> common = {
        "spacer 1", "sub-menu Start session (server)",       "spacer 1", "sub-menu Start session (local)",
        "spacer 1", "function Generate levels",              "spacer 1", "function Auto-run",
        "spacer 1", "sub-menu Play one level from the list", "spacer 1", "function Play one level from a file repeatedly",
        "spacer 1"};
    for (bool remote : {true, false}) {
        const MenuDefinitionRef menu = make_dev_menu(remote);
        EXPECT_EQ(labels(menu->header_entries), std::vector<std::string>{"heading DEVELOPER MENU"});
        EXPECT_TRUE(menu->footer_entries.empty());
        std::vector<std::string> body = common;
        // Only without a server do two more entries follow, at indices 13 and 14.
        if (!remote) {
            body.push_back("spacer 3");
            body.push_back("text [pin_center][slant](not connected to a server)");
        }
        EXPECT_EQ(labels(menu->body_entries), body) << remote;
        for (std::size_t k = 0; k < menu->body_entries.size(); ++k) {
            // Only the server session (1) and the level list (9) depend on the server: they are
            // enabled exactly when remote is true. Every other entry, spacers and the notice
            // included, is enabled either way.
            const bool gated = k == 1 || k == 9;
            EXPECT_EQ(menu->body_entries[k]->is_enabled(), gated ? remote : true) << remote << " " << k;
        }
    }
}

// Each call builds its own sub-menus, so the level list is the one configured when the menu was made.
TEST_F(DevMenuTest, TheLevelListIsTheOneConfiguredWhenTheMenuWasMade) {
    // The first menu is built with two levels, and a third is added before the second menu is
    // built.
    const MenuDefinitionRef first = make_dev_menu(true);
    config->levels.array_value().emplace_back("levels/c.txt");
    const MenuDefinitionRef second = make_dev_menu(true);
    const auto list_of = [](const MenuDefinitionRef& menu) {
        // Index 9 is the level-list sub-menu; it has one body entry per configured level.
        return std::dynamic_pointer_cast<_MenuEntryDefinitionSubMenu>(menu->body_entries[9])->menu->body_entries.size();
    };
    EXPECT_EQ(list_of(first), 2u);
    EXPECT_EQ(list_of(second), 3u);
    // The server sub-menus at index 1 must be different objects, showing that sub-menus are not
    // shared between calls.
    EXPECT_NE(std::dynamic_pointer_cast<_MenuEntryDefinitionSubMenu>(first->body_entries[1])->menu,
              std::dynamic_pointer_cast<_MenuEntryDefinitionSubMenu>(second->body_entries[1])->menu);
}

// The function entries run their actions; stopping early (a cancelled first dialog) leaves the menu open.
TEST_F(DevMenuTest, FunctionEntriesRunTheirActionsAndStayOpenWhenCancelled) {
    RecordingDialogs dialogs;
    const MenuDefinitionRef menu = make_dev_menu(false);
    // The indices follow the common layout above: 5 generate, 7 auto-run, 11 file; each is paired
    // with its first prompt.
    const struct {
        std::size_t entry;
        const char* first_dialog;
    } cases[] = {{5, "Select a generator file."},
                 {7, "Random seed\n(the default here is a randomized number)"},
                 {11, "Select a level file"}};
    for (const auto& c : cases) {
        dialogs.shown.clear();
        // A single empty answer stands for cancelling the first dialog. Exactly one shown dialog,
        // together with MENU_RESULT_NONE rather than a close result, means the action stopped
        // there.
        dialogs.answers = {""};
        auto entry = std::dynamic_pointer_cast<_MenuEntryDefinitionFunction>(menu->body_entries[c.entry]);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->callback(), MENU_RESULT_NONE);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, c.first_dialog);
    }
}

// In its popup, as start-up shows it: a disabled entry opens nothing, a cancelled action leaves the popup open, an
// enabled sub-menu entry opens its sub-menu.
TEST_F(DevMenuTest, InItsPopupOnlyEnabledEntriesReactAndCancelledActionsKeepItOpen) {
    RecordingDialogs dialogs;
    auto popup = create_popup_menu(make_dev_menu(false), 600, 600);
    // The popup's unfolding shrinks by half each Step, so twenty Steps leave the entry rectangles
    // at practically their final places.
    for (int k = 0; k < 20; ++k) popup->on_step();  // unfolded
    // Aims at the centre of the entry's rectangle in GUI coordinates by adding the popup corner
    // and the body offset. The first Step only hovers, so that the entry is active before the
    // click frame.
    const auto click = [&](int entry) {
        const Rect& r = popup->menu->body->entry_rects.at(static_cast<std::size_t>(entry));
        const double x = popup->menu_x1 + popup->menu->body_rect.x1 + (r.x1 + r.x2) / 2;
        const double y = popup->menu_y1 + popup->menu->body_rect.y1 + (r.y1 + r.y2) / 2;
        mouse_at(x, y);
        popup->on_step();
        mouse_at(x, y, true);
        popup->on_step();
    };
    click(1);  // "Start session (server)", disabled without a server
    EXPECT_EQ(popup->menu->opened_sub_menu, nullptr);
    dialogs.answers = {""};
    click(7);  // "Auto-run", its seed prompt cancelled
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_FALSE(popup->closing);
    click(3);  // "Start session (local)"
    ASSERT_NE(popup->menu->opened_sub_menu, nullptr);
    EXPECT_FALSE(popup->closing);
}

}  // namespace
}  // namespace qm
