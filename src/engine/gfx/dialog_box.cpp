#include "engine/gfx/dialog_box.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/draw.h"
#include "engine/text/font.h"
#include "engine/text/text_element.h"

namespace engine {
namespace {

constexpr double kMargin = 20;         // between the view's edges and the box
constexpr double kPadding = 20;        // inside the box, round its content
constexpr double kMaxWidth = 900;
constexpr double kMinWidth = 440;
constexpr double kGap = 14;            // between the title, the text, the field and the hint
constexpr double kFieldPadding = 8;    // between the input field's edge and the typed text

// Sets the dialog font and top-left alignment, and puts the caller's draw state back at the end.
class DialogDrawState {
public:
    DialogDrawState()
        : font_(draw_get_font()), halign_(draw_get_halign()), valign_(draw_get_valign()),
          colour_(draw_get_colour()), alpha_(draw_get_alpha()) {
        draw_set_font(dialog_font());
        draw_set_halign(fa_left);
        draw_set_valign(fa_top);
        draw_set_alpha(1);
    }
    ~DialogDrawState() {
        draw_set_font(font_);
        draw_set_halign(halign_);
        draw_set_valign(valign_);
        draw_set_colour(colour_);
        draw_set_alpha(alpha_);
    }

private:
    int font_, halign_, valign_, colour_;
    double alpha_;
};

// Length in bytes of the UTF-8 character that starts at s[i].
std::size_t char_length(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return std::min(n, s.size() - i);
}

// Breaks one line of text (no "\n") into lines no wider than width.
void wrap_one_line(std::string_view line, double width, std::vector<std::string>& out) {
    const std::size_t first = out.size();
    while (string_width(line) > width) {
        // The longest start that fits, in whole characters; it ends at its last space when it has one.
        std::size_t fit = 0, last_space = std::string_view::npos;
        for (std::size_t i = 0; i < line.size();) {
            const std::size_t next = i + char_length(line, i);
            if (string_width(line.substr(0, next)) > width) break;
            if (line[i] == ' ') last_space = i;
            fit = i = next;
        }
        if (fit == 0) fit = char_length(line, 0);  // not even one character fits: never loop forever
        const bool at_space = last_space != std::string_view::npos && last_space > 0;
        const std::size_t cut = at_space ? last_space : fit;
        out.emplace_back(line.substr(0, cut));
        line.remove_prefix(at_space ? cut + 1 : cut);
    }
    // An empty line of the text stays as a gap; the empty end of a broken line is no line at all.
    if (!line.empty() || out.size() == first) out.emplace_back(line);
}

// The end of the typed text that fits in the field, so the caret stays in view.
std::string visible_tail(const std::string& text, double width) {
    std::size_t start = 0;
    while (start < text.size() && string_width(std::string_view(text).substr(start)) > width)
        start += char_length(text, start);
    return text.substr(start);
}

void fill_rect(double x1, double y1, double x2, double y2, int colour, bool outline = false) {
    draw_rectangle_colour(x1, y1, x2, y2, colour, colour, colour, colour, outline);
}

void text_in(double x, double y, std::string_view text, int colour) {
    draw_text_colour(x, y, text, colour, colour, colour, colour, 1);
}

}  // namespace

int dialog_font() { return font_exists(0) ? 0 : -1; }

std::string_view dialog_key_hint(DialogKind kind) {
    switch (kind) {
        case DialogKind::Message: return "Enter or Escape: OK";
        case DialogKind::Question: return "Enter: Yes  Escape: No";
        case DialogKind::Prompt: break;
    }
    return "Enter: OK  Escape: Cancel";
}

std::vector<std::string> wrap_text_lines(std::string_view text, double width) {
    std::vector<std::string> out;
    for (;;) {
        const std::size_t end = text.find('\n');
        wrap_one_line(text.substr(0, end), width, out);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}

DialogLayout dialog_box_layout(const DialogBox& box, double view_width, double view_height) {
    DialogDrawState state;
    DialogLayout l;
    const std::string text = scribble_strip_markup(box.text);
    l.line_height = string_height("Mg");
    const double widest = std::max(view_width - 2 * kMargin, 2 * kPadding + 1);
    // A prompt takes the widest box, for the path or name typed into it; the others fit their text.
    double width = widest;
    if (box.kind != DialogKind::Prompt) {
        const double natural = std::max({string_width(text), string_width(box.title),
                                         string_width(dialog_key_hint(box.kind))});
        width = std::clamp(natural + 2 * kPadding, std::min(kMinWidth, widest), std::min(kMaxWidth, widest));
    } else {
        width = std::min(kMaxWidth, widest);
    }
    const double inner = width - 2 * kPadding;
    l.lines = wrap_text_lines(text, inner);

    const bool prompt = box.kind == DialogKind::Prompt;
    const double field_height = prompt ? l.line_height + 2 * kFieldPadding : 0;
    const double fixed = kPadding + l.line_height + kGap + kGap + (prompt ? field_height + kGap : 0) +
                         l.line_height + kPadding;
    // A text taller than the view keeps the lines that fit and says that more was cut.
    const double room = view_height - 2 * kMargin - fixed;
    const auto max_lines = static_cast<std::size_t>(std::max(1.0, std::floor(room / l.line_height)));
    if (l.lines.size() > max_lines) {
        l.lines.resize(max_lines);
        l.lines.back() = "(the rest of this text does not fit)";
    }
    const double height = fixed + l.lines.size() * l.line_height;

    l.x1 = std::round((view_width - width) / 2);
    l.y1 = std::round(std::max(kMargin, (view_height - height) / 2));
    l.x2 = l.x1 + std::round(width);
    l.y2 = l.y1 + std::round(height);
    l.text_x = l.x1 + kPadding;
    l.title_y = l.y1 + kPadding;
    l.text_y = l.title_y + l.line_height + kGap;
    double y = l.text_y + l.lines.size() * l.line_height + kGap;
    if (prompt) {
        l.field_y1 = y;
        l.field_y2 = y + field_height;
        y = l.field_y2 + kGap;
    }
    l.hint_y = y;
    return l;
}

void dialog_box_draw(const DialogBox& box, const DialogLayout& l, bool caret) {
    DialogDrawState state;
    fill_rect(l.x1, l.y1, l.x2, l.y2, kDialogFillColour);
    fill_rect(l.x1, l.y1, l.x2, l.y2, kDialogBorderColour, true);
    text_in(l.text_x, l.title_y, box.title, kDialogTitleColour);
    for (std::size_t i = 0; i < l.lines.size(); ++i)
        text_in(l.text_x, l.text_y + i * l.line_height, l.lines[i], kDialogTextColour);
    if (box.kind == DialogKind::Prompt) {
        fill_rect(l.text_x, l.field_y1, l.x2 - kPadding, l.field_y2, kDialogFieldColour);
        const double room = l.x2 - kPadding - kFieldPadding - (l.text_x + kFieldPadding) - string_width("|");
        text_in(l.text_x + kFieldPadding, l.field_y1 + kFieldPadding, visible_tail(box.input, room) + (caret ? "|" : ""),
                kDialogInputColour);
    }
    text_in(l.text_x, l.hint_y, dialog_key_hint(box.kind), kDialogHintColour);
}

}  // namespace engine
