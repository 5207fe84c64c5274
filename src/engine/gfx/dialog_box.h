// One dialog box drawn in the window: a message, a yes/no question or a text prompt. The layout wraps the text
// inside the box and grows the box to hold it, so no line runs past a border, under the input field or over the
// key hint. Drawing needs only the draw state, so tests draw boxes offscreen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class DialogKind { Message, Question, Prompt };

struct DialogBox {
    DialogKind kind = DialogKind::Message;
    std::string title;
    std::string text;   // shown as plain text: markup is stripped
    std::string input;  // what is typed into a prompt
};

struct DialogLayout {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the box
    double text_x = 0, title_y = 0, text_y = 0, line_height = 0;
    std::vector<std::string> lines;  // the text, wrapped to the box
    double field_y1 = 0, field_y2 = 0;  // a prompt's input field (both 0 for the other kinds)
    double hint_y = 0;
};

// The keys a box of that kind answers to, as shown at its foot.
std::string_view dialog_key_hint(DialogKind kind);
// Lays the box out, centred in a view of that size. A text too long for the view ends with a line saying so.
DialogLayout dialog_box_layout(const DialogBox& box, double view_width, double view_height);
// Draws the box as laid out; `caret` shows a prompt's text caret.
void dialog_box_draw(const DialogBox& box, const DialogLayout& layout, bool caret);
// The text's lines, none wider than `width` in the current font: broken at "\n", at spaces where possible, and
// inside a word that is wider than a whole line (a long path).
std::vector<std::string> wrap_text_lines(std::string_view text, double width);

// The font and colours of the boxes (0xBBGGRR), shared with the contrast check of the art.
int dialog_font();
inline constexpr int kDialogFillColour = 0x2E2622;
inline constexpr int kDialogBorderColour = 0x5A9AB8;
inline constexpr int kDialogTitleColour = 0x80D0FF;
inline constexpr int kDialogTextColour = 0xDDDDDD;
inline constexpr int kDialogFieldColour = 0x141010;
inline constexpr int kDialogInputColour = 0xFFFFFF;
inline constexpr int kDialogHintColour = 0xA8A8A8;

}  // namespace engine
