// One open instance of a menu definition: a non-interactive header, an interactive scrolling body and a
// non-interactive footer, laid out in the rectangle the host passes, composed in a surface of the menu's own,
// and the sub-menu open inside it, which while open takes the menu's place (input, drawing and rectangle).
#pragma once

#include <memory>
#include <vector>

#include "engine/gfx/kept_drawing.h"
#include "geometry/rect.h"
#include "menu/menu_controller.h"
#include "menu/menu_definition.h"
#include "menu/menu_section.h"
#include "menu/menu_types.h"

namespace qm {

class Menu {
public:
    explicit Menu(MenuDefinition& menu_definition);
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    // Frees what free() has not freed yet (without invoking the definition's event again).
    ~Menu();

    // Referenced, not owned: the definition outlives its menus.
    MenuDefinition* menu_definition;
    std::unique_ptr<_MenuSection> header;
    std::unique_ptr<_MenuSection> body;
    std::unique_ptr<_MenuSection> footer;
    std::vector<_MenuSection*> sections;
    Rect header_rect;
    Rect body_rect;
    Rect footer_rect;
    std::unique_ptr<Menu> opened_sub_menu;
    int surface = -1;
    // What the sections last composed into the surface.
    engine::KeptDrawing kept_drawing;

    // One frame, before render. Under an open sub-menu only the sub-menu is stepped: its BACK closes it, its
    // CLOSE and 4 pass up, anything else becomes NONE.
    MenuResult step(MenuController& controller, double mouse_x, double mouse_y, double x1, double y1, double x2,
                    double y2);
    // Draws the menu (or its open sub-menu) onto the current target at (x1, y1).
    void render(MenuController& controller, double mouse_x, double mouse_y, double x1, double y1, double x2,
                double y2);
    // The sum of the three sections' content heights at that width (this menu's own, also under a sub-menu).
    double get_total_content_height(double width);
    // Opens the sub-menu of the body's active entry when that is a sub-menu entry; false otherwise.
    bool open_sub_menu_at_active_body_entry();
    // Appends the body's active index of this menu and of each open sub-menu below it, outermost first.
    void get_recursive_active_body_entry_indices(std::vector<int>& indices);
    // Invokes the definition's free_event, then frees the open sub-menu, the surface and the sections. Called
    // while the menu steps (a callback of one of its entries closes it), the freeing waits until that step has
    // returned, so the entry being stepped and its section stay whole under it.
    void free();
    bool is_freed() const { return freed_; }

private:
    // Frees the open sub-menu, the surface and the sections.
    void release();

    bool freed_ = false;
    // How many calls of step are under way on this menu, and whether free() waits for them to return.
    int steps_running_ = 0;
    bool release_pending_ = false;
};

}  // namespace qm
