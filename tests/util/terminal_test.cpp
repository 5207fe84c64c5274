/*
 * Drives the debug terminal with a line factory that records each line's text and reports a height
 * of 20. The tests check how many lines are kept, how printed text is split into lines, and how
 * the slide-in offset and visibility follow printing and stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "util/terminal.h"

namespace {

// A terminal line that remembers its text and has a fixed height.
class RecordedLine : public qm::TerminalLineElement {
public:
    explicit RecordedLine(std::string_view text) : text(text) {}
    double get_height() const override { return 20; }
    void draw(double, double) const override {}
    std::string text;
};

class Terminal : public ::testing::Test {
protected:
    // The obj_terminal factory and the element factory are saved and replaced before
    // create_terminal, so the terminal builds RecordedLine elements.
    void SetUp() override {
        saved_object_ = engine::object_set_factory(engine::obj::obj_terminal, {});
        qm::register_terminal_object();
        saved_factory_ = qm::terminal_element_factory;
        qm::terminal_element_factory = [](std::string_view text) { return std::make_unique<RecordedLine>(text); };
        qm::create_terminal();
    }
    void TearDown() override {
        engine::instances_end_game();
        engine::instances_collect();
        qm::DebugTerminal.reset();
        qm::terminal_show_log = nullptr;
        qm::terminal_element_factory = saved_factory_;
        engine::object_set_factory(engine::obj::obj_terminal, saved_object_);
    }
    static std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& line : qm::DebugTerminal->line_scribbles) {
            // The cast holds because the factory set in SetUp only makes RecordedLine.
            out.push_back(static_cast<const RecordedLine&>(*line).text);
        }
        return out;
    }
    engine::ObjectFactory saved_object_;
    qm::TerminalElementFactory saved_factory_;
};

TEST_F(Terminal, KeepsTheNewest70Lines) {
    for (int i = 0; i < 75; ++i) qm::DebugTerminal->println("line " + std::to_string(i));
    const auto lines = texts();
    ASSERT_EQ(lines.size(), 70u);
    EXPECT_EQ(lines.front(), "line 5");
    EXPECT_EQ(lines.back(), "line 74");
}

TEST_F(Terminal, EachPieceIsALineAndMarkupDoesNotCarryAcross) {
    qm::DebugTerminal->println("[#dd5555]a\nb\n");
    // Each newline-separated piece becomes its own element, a trailing newline yields an empty
    // last line, and the colour tag stays only in the first piece.
    EXPECT_EQ(texts(), (std::vector<std::string>{"[#dd5555]a", "b", ""}));
}

TEST_F(Terminal, SlidesInAndFollowsTheShowLogSetting) {
    auto& terminal = *qm::DebugTerminal;
    EXPECT_FALSE(terminal.needs_redraw);
    terminal.println("a\nb");
    // Two lines of height 20 raise the offset to 40; one step then brings it to 20.
    EXPECT_EQ(terminal.animated_offset_y, 40);
    EXPECT_TRUE(terminal.needs_redraw);
    bool show = false;
    qm::terminal_show_log = [&] { return show; };
    terminal.on_step();
    EXPECT_EQ(terminal.animated_offset_y, 20);
    // on_step reads terminal_show_log to set visible, while the offset keeps counting down.
    EXPECT_FALSE(terminal.visible);
    terminal.println("c");  // lines still arrive while hidden, and add to the remaining offset
    EXPECT_EQ(terminal.animated_offset_y, 40);
    show = true;
    terminal.on_step();
    EXPECT_TRUE(terminal.visible);
    EXPECT_EQ(terminal.animated_offset_y, 20);
    EXPECT_EQ(texts().size(), 3u);
}

}  // namespace
