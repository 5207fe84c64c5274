/*
 * Keeps the on-screen log as a list of laid-out line elements and repaints them onto a GUI-sized
 * surface only when something has changed. println splits text into lines, builds each with the
 * replaceable factory, keeps only the newest terminal_max_lines and flags a redraw. It also raises
 * the vertical offset by each new line's height, and on_step halves that offset every step, so the
 * block slides up into place. on_draw_gui_end keeps the surface matched to the GUI size, repaints
 * from the bottom upward when flagged, and blits only the rows from drawn_top down. on_clean_up
 * frees the surface.
 */
#include "util/terminal.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/surface.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "util/freeing.h"
#include "util/text_helpers.h"

namespace qm {

std::shared_ptr<obj_terminal> DebugTerminal;
std::function<bool()> terminal_show_log;

std::string terminal_font;
TerminalElementFactory terminal_element_factory = make_terminal_line;

void register_terminal_object() { engine::object_register<obj_terminal>(engine::obj::obj_terminal); }

void create_terminal() {
    DebugTerminal = engine::instance_create_depth_as<obj_terminal>(0, 0, 0, engine::obj::obj_terminal);
}

void obj_terminal::on_create() {
    line_scribbles.clear();
    needs_redraw = false;
    // -1 stands for no surface, so the first on_draw_gui_end creates one once surface_exists
    // reports it missing.
    surface = -1;
    animated_offset_x = 0;
    animated_offset_y = 0;
}

void obj_terminal::println(std::string_view text) {
    for (const std::string& piece : string_split(text, "\n")) {
        auto element = terminal_element_factory(piece);
        // Each new line pushes the block down by its own height. For example, two 20-pixel lines
        // add 40, so the block is drawn 40 pixels lower and climbs back as on_step halves the
        // offset.
        animated_offset_y += element->get_height();
        line_scribbles.push_back(std::move(element));
    }
    // The trim runs after all pieces are added, so a 100-line text leaves only its last 70 lines.
    if (line_scribbles.size() > terminal_max_lines) {
        line_scribbles.erase(line_scribbles.begin(),
                             line_scribbles.begin() + static_cast<std::ptrdiff_t>(line_scribbles.size() - terminal_max_lines));
    }
    needs_redraw = true;
}

void obj_terminal::on_step() {
    // The offset shrinks geometrically toward 0, for example 40, 20, 10, 5, and so on. The draw
    // rounds it to whole pixels.
    animated_offset_y *= 0.5;
    // When no query is installed, the terminal is always visible.
    visible = terminal_show_log ? terminal_show_log() : true;
}

void obj_terminal::on_draw_gui_end() {
    const int w = engine::display_get_gui_width();
    const int h = engine::display_get_gui_height();
    // A new or resized surface does not hold the lines, so both branches force a repaint.
    if (!engine::surface_exists(surface)) {
        surface = engine::surface_create(w, h);
        needs_redraw = true;
    } else if (engine::surface_get_width(surface) != w || engine::surface_get_height(surface) != h) {
        engine::surface_resize(surface, w, h);
        needs_redraw = true;
    }
    if (needs_redraw) {
        engine::surface_set_target(surface);
        // Clearing to transparent leaves the rows above the oldest line empty.
        engine::draw_clear_alpha(0, 0);
        // y is the bottom edge of the newest line. With a GUI height of 720 that is 648; each
        // older line is drawn above the previous one by the previous one's height.
        double y = h - terminal_bottom_margin;
        for (auto it = line_scribbles.rbegin(); it != line_scribbles.rend(); ++it) {
            (*it)->draw(terminal_left, y);
            y -= (*it)->get_height();
        }
        engine::surface_reset_target();
        needs_redraw = false;
        // Glyphs and their outlines may reach a little above the top line's box.
        constexpr double kGlyphSlack = 16;
        // If the loop ends at y = 300, drawn_top is 284. An empty list gives h, which makes the
        // blit below return early.
        drawn_top = line_scribbles.empty() ? h : std::max(0.0, std::floor(y - kGlyphSlack));
    }
    // Only the rows that hold lines: the rest of the surface is clear, and blending it would change nothing.
    const double top = std::min(drawn_top, static_cast<double>(h));
    if (top >= h) return;
    // Adding top to the destination y puts the copied rows back at their own height, shifted by
    // the slide offset.
    engine::draw_surface_part_ext(surface, 0, top, w, h - top, engine::round(animated_offset_x),
                                  engine::round(animated_offset_y) + top, 1, 1, 0xFFFFFF, 1);
}

void obj_terminal::on_clean_up() { surface = static_cast<int>(destroy_surface(surface)); }

}  // namespace qm
