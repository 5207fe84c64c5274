// Text and spacer entries: building and stacking of the texts, their colours, heights and re-wrapping.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/text/text_element.h"
#include "entry_support.h"
#include "menu/menu.h"
#include "menu/menu_entry_definition_function.h"
#include "menu/menu_entry_definition_spacer.h"
#include "menu/menu_entry_definition_text.h"

using namespace qm;

namespace {

// Tests text and spacer entries. Text definitions build one text element per label at the row's
// inner width, stack them downwards and rebuild them only when the width or the number of labels
// changes. The fixture gives each definition a style of distinct colours, so that each role's
// colour can be told apart. Its render draws at y 10 and passes x1 and x2 through with the entry
// inactive. Spacers have a height in lines and draw nothing.
class TextEntryTest : public test::EntryTest {
protected:
    // Distinct colours, so that each role shows which one it took.
    void use_distinct_style(const std::shared_ptr<MenuEntryDefinition>& def) {
        // With these colours, a plain text takes the first colour, a heading the fourth and a
        // sub-heading the fifth.
        def->style = std::make_shared<MenuStyling>(0x000011, 0x000022, 0x000033, 0x000044, 0x000055, FontJosefinSans);
    }
    void render(MenuEntryDefinition& def, MenuEntry& entry, double x1, double x2) {
        def.render(entry, ctl.controller, 0, 0, false, x1, 10, x2);
    }
    test::TestController ctl;
};

const std::string kLong = "A sentence long enough that it has to wrap onto further lines in a narrow row.";

}  // namespace

TEST_F(TextEntryTest, EachRoleTakesItsColourAndHeadingsAreCentred) {
    const struct {
        bool heading, sub_heading;
        int colour;
        const char* text;
    } cases[] = {
        {false, false, 0x000011, "Plain"},
        {true, false, 0x000044, "[pin_center]Plain[/]"},
        {false, true, 0x000055, "Plain"},
        {true, true, 0x000044, "[pin_center]Plain[/]"},
    };
    for (const auto& c : cases) {
        auto def = std::make_shared<_MenuEntryDefinitionText>("Plain", c.heading, c.sub_heading);
        use_distinct_style(def);
        auto entry = def->create_instance(nullptr);
        EXPECT_FALSE(def->is_interactable_type());
        render(*def, *entry, 0, 300);
        ASSERT_EQ(def->label_scribbles.size(), 1u);
        EXPECT_EQ(def->label_scribbles[0]->text(), c.text);
        EXPECT_EQ(def->label_scribbles[0]->starting_colour(), c.colour);
    }
}

TEST_F(TextEntryTest, SeveralTextsAreStackedAndTheEntryIsAsTallAsAllOfThem) {
    auto def = std::make_shared<_MenuEntryDefinitionText>(std::vector<std::string>{"First", kLong, "Third"}, false,
                                                          false);
    // Paddings left 5, top 3, right 5 and bottom 2 leave 190 of the 200 width.
    def->set_paddings(5, 3, 5, 2);
    auto entry = def->create_instance(nullptr);
    // Measured before it is drawn, at the width inside its paddings; drawing there builds nothing new.
    const double measured = entry->get_height(200);
    const auto first_element = def->label_scribbles.at(0);
    auto draws = drawn([&] { render(*def, *entry, 0, 200); }, "scribble_draw");
    // The element built while measuring is reused, since the width is unchanged.
    EXPECT_EQ(def->label_scribbles[0], first_element);
    ASSERT_EQ(draws.size(), 3u);
    const double h0 = def->label_scribbles[0]->get_height();
    const double h1 = def->label_scribbles[1]->get_height();
    const double h2 = def->label_scribbles[2]->get_height();
    EXPECT_GT(h1, h0);  // the long text wrapped in 190 pixels
    // Texts start at x 5 and y 10 + 3, each below the previous one.
    EXPECT_EQ(draws[0].args, (std::vector<double>{5, 13}));
    EXPECT_EQ(draws[1].args, (std::vector<double>{5, 13 + h0}));
    EXPECT_EQ(draws[2].args, (std::vector<double>{5, 13 + h0 + h1}));
    // Records the tallest text, here the wrapped one.
    EXPECT_EQ(def->max_label_scribble_height, h1);
    // The height is the sum of the texts plus top 3 and bottom 2.
    EXPECT_EQ(measured, h0 + h1 + h2 + 5);
}

TEST_F(TextEntryTest, TextsAreBuiltOncePerWidthAndRewrappedWhenTheWidthChanges) {
    auto def = std::make_shared<_MenuEntryDefinitionText>(kLong, false, false);
    auto entry = def->create_instance(nullptr);
    render(*def, *entry, 0, 600);
    const auto wide = def->label_scribbles[0];
    const double wide_height = entry->get_height(600);
    // A width within the tolerance counts as unchanged and keeps the built element.
    render(*def, *entry, 0, 600.000001);  // the same width within the tolerance
    EXPECT_EQ(def->label_scribbles[0], wide);
    render(*def, *entry, 0, 150);
    EXPECT_NE(def->label_scribbles[0], wide);
    EXPECT_EQ(def->previous_width, 150);
    // Narrower rows wrap onto more lines, so the entry grows.
    EXPECT_GT(entry->get_height(150), wide_height);
    // A change in the number of texts rebuilds them at the same width.
    def->labels.push_back("More");
    render(*def, *entry, 0, 150);
    EXPECT_EQ(def->label_scribbles.size(), 2u);
}

TEST_F(TextEntryTest, NoTextsDrawNothingAndTakeNoRoom) {
    auto def = std::make_shared<_MenuEntryDefinitionText>(std::vector<std::string>{}, true, false);
    auto entry = def->create_instance(nullptr);
    EXPECT_TRUE(drawn([&] { render(*def, *entry, 0, 300); }).empty());
    // An empty list draws nothing and measures 0, even as a heading.
    EXPECT_EQ(entry->get_height(300), 0);
}

TEST_F(TextEntryTest, AHeadingAloneInAHeaderHasItsHeightAndIsDrawnFromTheFirstFrame) {
    auto heading = std::make_shared<_MenuEntryDefinitionText>("Title", true, false);
    auto line = std::make_shared<_MenuEntryDefinitionFunction>("Go", [] { return MENU_RESULT_NONE; });
    MenuDefinition def({heading}, {line}, {});
    auto menu = def.create_instance();
    const double line_height = line->label_scribble_height - 2;
    // Measuring the menu builds the heading's text before any step or render.
    const double total = menu->get_total_content_height(300);
    ASSERT_EQ(heading->label_scribbles.size(), 1u);
    const double heading_height = heading->label_scribbles[0]->get_height();
    EXPECT_GT(heading_height, 10);
    // The total is the heading plus one function row.
    EXPECT_EQ(total, line_height + heading_height);
    menu->step(ctl.controller, 0, 0, 0, 0, 300, 200);
    // After one step the header ends at the heading's height.
    EXPECT_EQ(menu->header_rect.y2, heading_height);
    auto titles = drawn([&] { menu->render(ctl.controller, 0, 0, 0, 0, 300, 200); }, "scribble_draw");
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles[0].text, "[pin_center]Title[/]");
    menu->free();
}

TEST_F(TextEntryTest, ASpacerIsItsNumberOfLinesOfTheLetterMLessTwoPixelsEach) {
    engine::TextElement m("M");
    m.starting_format(FontJosefinSans, 0);
    // One line is the height of an "M" in the menu font, less 2.
    const double line = m.get_height() - 2;
    ASSERT_GT(line, 4);
    for (double lines : {0.0, 0.5, 1.0, 2.0}) {
        auto def = std::make_shared<_MenuEntryDefinitionSpacer>(lines);
        auto entry = def->create_instance(nullptr);
        // The height scales with the count, so 0 lines give 0 and 0.5 gives half a line.
        EXPECT_DOUBLE_EQ(entry->get_height(300), line * lines) << lines;
        EXPECT_FALSE(def->is_interactable_type());
        EXPECT_TRUE(drawn([&] { render(*def, *entry, 0, 300); }).empty());
    }
}
