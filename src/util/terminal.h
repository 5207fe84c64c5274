// The on-screen log terminal: the newest 70 log lines in the lower left of the GUI layer, coloured by their
// markup, sliding in from below. The logger passes it every line.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.h"

namespace qm {

inline constexpr std::size_t terminal_max_lines = 70;
inline constexpr int terminal_line_colour = 0xDDDDDD;
inline constexpr double terminal_left = 5;
// The newest line's bottom edge stands this far above the GUI's bottom: clear of the build watermark's four
// lines during a trial (about 62 pixels tall, 5 off the bottom edge).
inline constexpr double terminal_bottom_margin = 72;

// One line laid out by the text kit: made once, drawn on every redraw of the terminal.
class TerminalLineElement {
public:
    virtual ~TerminalLineElement() = default;
    virtual double get_height() const = 0;
    // Draws with the element's left-bottom corner at (x, y) onto the current draw target.
    virtual void draw(double x, double y) const = 0;
};

// The font every line starts in (start-up sets it to the outlined terminal font); "" is the kit's default.
extern std::string terminal_font;

// A line's element laid out by the text kit.
std::unique_ptr<TerminalLineElement> make_terminal_line(std::string_view line);

// Makes a line's element. The default uses the text kit with the terminal font and colour; tests may replace it.
using TerminalElementFactory = std::function<std::unique_ptr<TerminalLineElement>(std::string_view line)>;
extern TerminalElementFactory terminal_element_factory;

// The debug setting `show_log`, read every step (start-up points it at the debug settings); on when unset.
extern std::function<bool()> terminal_show_log;

class obj_terminal : public engine::Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw_gui_end() override;
    void on_clean_up() override;

    // Adds one terminal line per "\n"-separated piece of `text`, keeping the newest 70.
    void println(std::string_view text);

    std::vector<std::unique_ptr<TerminalLineElement>> line_scribbles;
    bool needs_redraw = false;
    int surface = -1;
    // The surface's first row holding a line (its height when there is none); only rows from there are shown.
    double drawn_top = 0;
    double animated_offset_x = 0;
    double animated_offset_y = 0;
};

// The terminal instance; start-up sets it right after initialize_log and the fonts.
extern std::shared_ptr<obj_terminal> DebugTerminal;

void register_terminal_object();
// Creates the terminal at (0, 0), depth 0, and sets DebugTerminal to it.
void create_terminal();

}  // namespace qm
