// One vertical, scrolling column of entries inside a menu: the header, the body or the footer. Every frame it
// lays its entries out top to bottom, steps them, keeps the active entry (by mouse and keys, interactive
// sections only), scrolls by the wheel and to follow keyboard moves, and draws into a surface of its own.
//
// Frames: the menu frame is that of the rectangle passed to step and render; the section frame has its origin
// at the section's top-left corner; the content frame is that of the unscrolled column, in which entry_rects
// are kept. A content point (cx, cy) shows at section point (cx + animated_draw_offset_x,
// cy + animated_draw_offset_y); scrolling down makes the offsets negative.
#pragma once

#include <memory>
#include <vector>

#include "engine/gfx/kept_drawing.h"
#include "geometry/rect.h"
#include "menu/menu_controller.h"
#include "menu/menu_entry.h"
#include "menu/menu_entry_definition.h"
#include "menu/menu_types.h"

namespace qm {

class Menu;

class _MenuSection {
public:
    // Makes one runtime entry per definition, in order, each with its initialize hook run.
    _MenuSection(Menu* menu, bool interactive, const std::vector<MenuEntryDefinitionRef>& entry_definitions);
    _MenuSection(const _MenuSection&) = delete;
    _MenuSection& operator=(const _MenuSection&) = delete;
    // Frees what free() has not freed yet.
    ~_MenuSection();

    Menu* menu;
    bool interactive;
    int active_entry_index = -1;
    std::vector<std::unique_ptr<MenuEntry>> entries;
    int surface = -1;
    double surface_width = 0;
    double surface_height = 0;
    std::vector<Rect> entry_rects;
    // Target offsets (what the wheel and keyboard change) and displayed offsets (eased toward the targets).
    double draw_offset_x = 0;
    double draw_offset_y = 0;
    double animated_draw_offset_x = 0;
    double animated_draw_offset_y = 0;
    bool scroll_bar_visible = false;
    // The scroll bar handle in the menu frame; kept while the bar is hidden.
    double scroll_bar_x1 = 0;
    double scroll_bar_y1 = 0;
    double scroll_bar_x2 = 0;
    double scroll_bar_y2 = 0;
    double mouse_previous_x = 0;
    double mouse_previous_y = 0;
    MenuResult last_active_entry_return_value = MENU_RESULT_NONE;
    // What the entries last drew into the surface.
    engine::KeptDrawing kept_drawing;

    // The sum of the entries' heights (with their paddings) at this width, unrounded.
    double get_content_height(double width);
    // The width each entry is laid out, measured and drawn in, for a section of that width.
    double entry_drawn_width(double section_width) const;
    // False (and no change) for an index outside the entries; interactability is not checked.
    bool set_active_entry(int index);
    // One frame: mouse and rectangle in the menu frame. Returns the active entry's result when it is not
    // MENU_RESULT_NONE, else MENU_RESULT_NONE.
    MenuResult step(MenuController& controller, double mouse_x, double mouse_y, double x1, double y1, double x2,
                    double y2);
    // Draws the entries into the section's surface, puts it at (x1, y1) of the current target and draws the
    // scroll bar handle over it. The size is the last step's.
    void render(MenuController& controller, double mouse_x, double mouse_y, double x1, double y1);
    // Frees the entries and the surface.
    void free();

private:
    void _render_entry(int index, MenuController& controller, double mouse_x, double mouse_y);
    bool valid_index(int index) const { return index >= 0 && index < static_cast<int>(entries.size()); }
    bool interactable(int index) const;
    int first_interactable_from(int start, int direction) const;
    void step_scroll_bar(double x2, double y1, double content_height);
    // Whether the entry's rectangle holds the point (section coordinates, before the scroll offset).
    bool entry_contains(int index, double mouse_x, double mouse_y) const;
    // Makes the interactable entry under the point the active one; none under it changes nothing.
    void activate_entry_under(double mouse_x, double mouse_y);
    void step_hover(double mouse_x, double mouse_y, bool mouse_enabled, bool keyboard_enabled);
    void step_keyboard(MenuController& controller, double content_height);
};

}  // namespace qm
