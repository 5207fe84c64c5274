// The dialog boxes drawn in the window: the shipped texts wrap inside their boxes, which grow to hold them
// (no line past a border, under the input field or over the key hint), and what the window shows while boxes
// are up, drawn offscreen and compared with golden pictures in tests/render/golden (QM_UPDATE_GOLDENS=1
// rewrites them; look at them before committing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../startup/render_support.h"
#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/dialog_box.h"
#include "engine/gfx/dialog_screen.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/surface.h"
#include "engine/text/font.h"

namespace engine {
namespace {

// The longest texts the program shows in each kind of box (copied from where they are shown).
const DialogBox kCustomConfigurationPrompt{
    DialogKind::Prompt, "Quillmere",
    "Enter custom configuration's relative filename. You can leave out the file extension (e.g. .json).\n\nThese "
    "custom will partially or fully overwrite the default configurations.\n\nLeave blank or cancel to use default "
    "configurations as is.",
    "custom_example"};
const DialogBox kLevelDirectoryPrompt{DialogKind::Prompt, "Quillmere",
                                      "The levels will be generated under a directory.\n\nEnter directory name:",
                                      "levels_2026_12_17_09_15_00"};
const DialogBox kLevelRootQuestion{
    DialogKind::Question, "Quillmere",
    "Levels will be generated into /home/researcher/.local/share/Quillmere/generated_levels/. Copy this path to "
    "clipboard now?",
    {}};
const DialogBox kLevelBatchMessage{
    DialogKind::Message, "Quillmere",
    "Level generation completed with failures: 3 of 12 levels could not be generated or saved (level_4.txt, "
    "level_7.txt, level_11.txt). \"/home/researcher/.local/share/Quillmere/generated_levels/levels_2026_12_17_09_"
    "15_00/levels_config.json\" could not be written.",
    {}};
const DialogBox kShortMessage{DialogKind::Message, "Quillmere", "Level generation completed.", {}};

class DialogBoxes : public ::testing::Test {
protected:
    static constexpr int W = 1280, H = 720;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(graphics_start({VideoMode::Offscreen, W, H, "dialogs"}, error)) << error;
        ASSERT_TRUE(assets_load(assets_dir(), error)) << error;
        draw_reset_state();
    }
    void TearDown() override { graphics_stop(); }

    // A stand-in for a game frame in the window's back buffer, shown as the game shows its frames.
    void present_game_frame() {
        auto* r = gfx::gl_renderer();
        ASSERT_NE(r, nullptr);
        r->bind_target({0, 0, W, H});
        r->set_projection(0, 0, W, H);
        draw_set_alpha(1);
        draw_rectangle_colour(0, 0, W, H, 0x3C5A3C, 0x3C5A3C, 0x3C5A3C, 0x3C5A3C, false);
        for (int i = 0; i < 8; ++i)
            draw_rectangle_colour(60 + i * 150, 80 + (i % 3) * 160, 180 + i * 150, 200 + (i % 3) * 160, 0x2080D0,
                                  0x2080D0, 0x30A0F0, 0x30A0F0, false);
        draw_set_font(0);
        draw_text_colour(20, 20, "Total score 12", 0xDDDDDD, 0xDDDDDD, 0xDDDDDD, 0xDDDDDD, 1);
        r->flush();
        gfx::rebind_current_target();
        graphics_present();
    }

    std::vector<uint8_t> shown(bool caret) {
        dialog_screen_draw(caret);
        return screen_read_pixels();
    }

    void expect_matches(const std::string& name, const std::vector<uint8_t>& picture) {
        qm::test::expect_picture_matches_golden(std::string(QM_SOURCE_DIR) + "/tests/render/golden", name, W, H,
                                                picture, 3);
    }
};

TEST_F(DialogBoxes, EveryShippedTextWrapsInsideItsBoxAndNothingOverlaps) {
    const DialogBox boxes[] = {kCustomConfigurationPrompt, kLevelDirectoryPrompt, kLevelRootQuestion,
                               kLevelBatchMessage, kShortMessage};
    const int views[][2] = {{1600, 900}, {1280, 720}, {640, 360}};
    draw_set_font(dialog_font());
    for (const auto& view : views) {
        for (const DialogBox& box : boxes) {
            const DialogLayout l = dialog_box_layout(box, view[0], view[1]);
            const std::string where = box.text.substr(0, 30) + " in " + std::to_string(view[0]);
            EXPECT_GE(l.x1, 0) << where;
            EXPECT_LE(l.x2, view[0]) << where;
            EXPECT_GE(l.y1, 0) << where;
            EXPECT_LE(l.y2, view[1]) << where;
            ASSERT_FALSE(l.lines.empty()) << where;
            for (const std::string& line : l.lines) EXPECT_LE(l.text_x + string_width(line), l.x2 - 20) << line;
            EXPECT_LE(l.title_y + l.line_height, l.text_y) << where;
            const double text_bottom = l.text_y + l.lines.size() * l.line_height;
            if (box.kind == DialogKind::Prompt) {
                EXPECT_LE(text_bottom, l.field_y1) << where << ": the field covers the text";
                EXPECT_LE(l.field_y2, l.hint_y) << where << ": the field covers the hint";
            } else {
                EXPECT_LE(text_bottom, l.hint_y) << where << ": the text runs over the hint";
            }
            EXPECT_LE(l.hint_y + l.line_height, l.y2) << where << ": the hint is outside the box";
            EXPECT_LE(l.text_x + string_width(dialog_key_hint(box.kind)), l.x2 - 20) << where;
        }
    }
    // In the full window nothing is cut: every word of the text is on the lines.
    const DialogLayout full = dialog_box_layout(kCustomConfigurationPrompt, 1600, 900);
    std::string joined;
    for (const std::string& line : full.lines) joined += line + " ";
    EXPECT_NE(joined.find("Leave blank or cancel to use default configurations as is."), std::string::npos) << joined;
}

TEST_F(DialogBoxes, AWordWiderThanTheBoxIsBrokenAndNoLineIsEverWiderThanAsked) {
    draw_set_font(dialog_font());
    const std::string path = "/home/researcher/.local/share/Quillmere/generated_levels/levels_2026_12_17/x.txt";
    const auto lines = wrap_text_lines("Saved to " + path + "\nDone.", 200);
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(string_width(line), 200) << line;
        if (line != "Done.") joined += line;
    }
    EXPECT_EQ(joined, "Saved to" + path);  // broken at the space, then inside the path, losing nothing else
    EXPECT_EQ(lines.back(), "Done.");
    // Not even one character fits: one a line, and the wrap still ends.
    EXPECT_EQ(wrap_text_lines("abc", 1).size(), 3u);
}

TEST_F(DialogBoxes, EachKindWithTheLongestShippedText) {
    const struct {
        const DialogBox& box;
        const char* golden;
    } cases[] = {{kCustomConfigurationPrompt, "prompt_custom_configuration"},
                 {kLevelDirectoryPrompt, "prompt_level_directory"},
                 {kLevelRootQuestion, "question_level_root"},
                 {kLevelBatchMessage, "message_level_batch"}};
    for (const auto& c : cases) {
        present_game_frame();
        dialog_screen_open(c.box);
        expect_matches(c.golden, shown(true));
        dialog_screen_close(c.box);
    }
}

// A question answered, then a narrower message before the game draws again: the message stands over the game's
// picture alone, exactly as if it had come first.
TEST_F(DialogBoxes, TwoBoxesInARowShowNothingOfTheFirstOne) {
    present_game_frame();
    dialog_screen_open(kShortMessage);
    const auto alone = shown(false);
    dialog_screen_close(kShortMessage);

    present_game_frame();
    dialog_screen_open(kLevelRootQuestion);
    shown(false);
    dialog_screen_close(kLevelRootQuestion);
    dialog_screen_open(kShortMessage);
    const auto after_question = shown(false);
    dialog_screen_close(kShortMessage);
    expect_matches("two_boxes_in_a_row", after_question);
    EXPECT_TRUE(alone == after_question) << "the answered question shows through the message";
}

// A message shown while a prompt is still open: the prompt stays in view, dimmed with the game, and only the
// message looks active.
TEST_F(DialogBoxes, ABoxOverAnOpenPromptLeavesThePromptLookingInactive) {
    present_game_frame();
    dialog_screen_open(kLevelDirectoryPrompt);
    const auto prompt_active = shown(false);
    dialog_screen_open(kShortMessage);
    const auto with_message = shown(false);
    dialog_screen_close(kShortMessage);
    dialog_screen_close(kLevelDirectoryPrompt);
    expect_matches("message_over_prompt", with_message);
    // The prompt's title, outside the message box, is darker than when the prompt was on top.
    const DialogLayout l = dialog_box_layout(kLevelDirectoryPrompt, W, H);
    const std::size_t at = (std::size_t(l.y1 + 2) * W + std::size_t(l.x1 + 2)) * 4;
    EXPECT_LT(int(with_message[at]) + with_message[at + 1] + with_message[at + 2],
              int(prompt_active[at]) + prompt_active[at + 1] + prompt_active[at + 2]);
}

}  // namespace
}  // namespace engine
