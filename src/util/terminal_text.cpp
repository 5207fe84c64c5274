#include "engine/text/text_element.h"
#include "util/terminal.h"

namespace qm {

namespace {

// A terminal line laid out by the text kit, coloured by its markup and starting in the terminal's grey. The
// element is made directly, not through the kit's cache, because log lines are nearly all different and a
// cache keyed by their text would only grow.
class TextKitLine : public TerminalLineElement {
public:
    explicit TextKitLine(std::string_view text) : element_(std::string(text)) {
        element_.starting_format(terminal_font, terminal_line_colour).align(0, 2);
    }
    double get_height() const override { return element_.get_height(); }
    void draw(double x, double y) const override { element_.draw(x, y); }

private:
    mutable engine::TextElement element_;
};

}  // namespace

std::unique_ptr<TerminalLineElement> make_terminal_line(std::string_view text) {
    return std::make_unique<TextKitLine>(text);
}

}  // namespace qm
