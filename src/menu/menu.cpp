/*
 * Builds a menu's three sections from its definition and drives them each frame. step turns the
 * host rectangle into local coordinates, lets header and footer take their content heights with
 * the body between them, and steps them in order, acting on the body's result only. render
 * composes the sections into the menu's own surface and draws that at the host position. An open
 * sub-menu takes over both calls. free may run inside a step, so a counter of running steps defers
 * the release until the outermost step returns.
 */
#include "menu/menu.h"

#include <cmath>
#include <utility>

#include "engine/gfx/draw.h"
#include "engine/gfx/surface.h"
#include "menu/menu_misc.h"
#include "util/freeing.h"

namespace qm {

namespace {

// The result of destroy_surface is stored back into the handle by every caller, so destroying and
// resetting a handle is one assignment.
int destroy(int surface) { return static_cast<int>(destroy_surface(engine::RValue(surface))); }

}  // namespace

MenuDefinition::MenuDefinition(std::vector<MenuEntryDefinitionRef> header,
                               std::vector<MenuEntryDefinitionRef> body,
                               std::vector<MenuEntryDefinitionRef> footer)
    : header_entries(std::move(header)), body_entries(std::move(body)), footer_entries(std::move(footer)) {}

std::unique_ptr<Menu> MenuDefinition::create_instance() { return std::make_unique<Menu>(*this); }

// sections is declared after the three owners, so their get() values exist when it is filled, in
// header, body, footer order.
Menu::Menu(MenuDefinition& definition)
    : menu_definition(&definition),
      header(std::make_unique<_MenuSection>(this, false, definition.header_entries)),
      body(std::make_unique<_MenuSection>(this, true, definition.body_entries)),
      footer(std::make_unique<_MenuSection>(this, false, definition.footer_entries)),
      sections{header.get(), body.get(), footer.get()} {}

Menu::~Menu() {
    // Skips only when free() has already released; a menu never freed, or freed while its release
    // was still pending, drops its sub-menu and surface here without invoking free_event.
    if (freed_ && !release_pending_) return;
    opened_sub_menu.reset();
    surface = destroy(surface);
}

MenuResult Menu::step(MenuController& controller, double mouse_x, double mouse_y, double x1, double y1, double x2,
                      double y2) {
    if (freed_) return MENU_RESULT_NONE;
    // A free() from inside this step leaves the release to the end of the outermost step.
    struct Running {
        Menu& menu;
        // The guard's destructor runs on every way out of step, so the count falls back and a
        // pending release happens however the outermost step ends.
        explicit Running(Menu& m) : menu(m) { ++menu.steps_running_; }
        ~Running() {
            if (--menu.steps_running_ == 0 && menu.release_pending_) menu.release();
        }
    } running(*this);
    if (opened_sub_menu) {
        const MenuResult r = opened_sub_menu->step(controller, mouse_x, mouse_y, x1, y1, x2, y2);
        if (r == MENU_RESULT_BACK) {
            opened_sub_menu->free();
            opened_sub_menu.reset();
            return MENU_RESULT_NONE;
        }
        return r == MENU_RESULT_CLOSE || r == 4 ? r : MENU_RESULT_NONE;
    }
    // Everything below works in menu-local coordinates: for x1 = 100, y1 = 50, x2 = 500, y2 = 350
    // the size is 400 by 300 and a mouse at (150, 80) becomes (50, 30).
    mouse_x -= x1;
    mouse_y -= y1;
    x2 -= x1;
    y2 -= y1;
    const double w = x2;
    const double h = y2;
    const double hh = header->get_content_height(w);
    const double fh = footer->get_content_height(w);
    header_rect = Rect(0, 0, w, hh);
    // With a header of 40 and a footer of 30 in a height of 300, the body spans 40 to 270 and the
    // footer 270 to 300.
    body_rect = Rect(0, hh, w, h - fh);
    footer_rect = Rect(0, h - fh, w, h);

    // An entry's callback may free this menu; nothing of it is stepped after that.
    header->step(controller, mouse_x, mouse_y, header_rect.x1, header_rect.y1, header_rect.x2, header_rect.y2);
    // The header's result is dropped; only the body's result drives what the menu does.
    if (freed_) return MENU_RESULT_NONE;
    const MenuResult r =
        body->step(controller, mouse_x, mouse_y, body_rect.x1, body_rect.y1, body_rect.x2, body_rect.y2);
    if (freed_) return r;
    footer->step(controller, mouse_x, mouse_y, footer_rect.x1, footer_rect.y1, footer_rect.x2, footer_rect.y2);
    if (freed_) return r;

    // The sub-menu opens after all three sections have finished this frame, and it is first
    // stepped in the next frame.
    if (r == MENU_RESULT_OPEN_SUB_MENU) {
        open_sub_menu_at_active_body_entry();
        return MENU_RESULT_NONE;
    }
    // Back is tested only when the body reported nothing, so a body action in the same frame takes
    // precedence over back.
    if (r == MENU_RESULT_NONE && controller.is_keyboard_enabled()) {
        menu_show_prompt(*this, MENU_INPUT_BACK, 0);
        if (controller.check_pressed(MENU_INPUT_BACK)) return MENU_RESULT_BACK;
    }
    return r;
}

void Menu::render(MenuController& controller, double mouse_x, double mouse_y, double x1, double y1, double x2,
                  double y2) {
    if (opened_sub_menu) {
        // Only the visible menu keeps surfaces.
        surface = destroy(surface);
        for (_MenuSection* section : sections) section->surface = destroy(section->surface);
        opened_sub_menu->render(controller, mouse_x, mouse_y, x1, y1, x2, y2);
        return;
    }
    // Sizes are rounded up to whole pixels, so a width of 399.2 gives a 400-pixel surface; a size
    // of 1 or less draws nothing.
    const double sw = std::ceil(x2 - x1);
    const double sh = std::ceil(y2 - y1);
    if (sw <= 1 || sh <= 1) return;
    mouse_x -= x1;
    mouse_y -= y1;
    surface = __create_or_resize_surface_if_needed(surface, static_cast<int>(sw), static_cast<int>(sh));
    engine::surface_set_target(surface);
    const bool saved_blend = engine::gpu_get_blendenable();
    // Without blending each section's pixels, alpha included, replace what lies below them.
    engine::gpu_set_blendenable(false);
    // Composed again only when a section's picture or place changed.
    engine::kept_drawing_begin();
    // Cleared to fully transparent, so any area that no section covers stays see-through when the
    // surface is drawn.
    engine::draw_clear_alpha(0, 0);
    header->render(controller, mouse_x, mouse_y, header_rect.x1, header_rect.y1);
    body->render(controller, mouse_x, mouse_y, body_rect.x1, body_rect.y1);
    footer->render(controller, mouse_x, mouse_y, footer_rect.x1, footer_rect.y1);
    engine::kept_drawing_end(kept_drawing);
    // Blending is restored before the surface is drawn, so the finished menu blends over what lies
    // below it on the caller's target.
    engine::gpu_set_blendenable(saved_blend);
    engine::surface_reset_target();
    // Drawn at scale 1, unrotated, with a white tint and alpha 1, so its pixels keep their
    // colours.
    engine::draw_surface_ext(surface, x1, y1, 1, 1, 0, 0xFFFFFF, 1);
}

double Menu::get_total_content_height(double width) {
    return header->get_content_height(width) + body->get_content_height(width) +
           footer->get_content_height(width);
}

bool Menu::open_sub_menu_at_active_body_entry() {
    // Only step calls this, after the active entry yielded the result; an index gone stale opens nothing.
    if (body->active_entry_index < 0 || body->active_entry_index >= static_cast<int>(body->entries.size()))
        return false;
    const MenuDefinitionRef definition =
        body->entries[body->active_entry_index]->menu_entry_definition->_sub_menu_definition();
    if (!definition) return false;
    // Freed rather than only reset, so the old sub-menu's free_event fires; its destructor would
    // not invoke it.
    if (opened_sub_menu) opened_sub_menu->free();
    opened_sub_menu = definition->create_instance();
    return true;
}

void Menu::get_recursive_active_body_entry_indices(std::vector<int>& indices) {
    indices.push_back(body->active_entry_index);
    if (opened_sub_menu) opened_sub_menu->get_recursive_active_body_entry_indices(indices);
}

void Menu::free() {
    if (freed_) return;
    freed_ = true;
    // freed_ is set first, so a listener that calls free again returns at once; the event runs
    // before the release, while the sub-menu and sections still exist.
    menu_definition->free_event.invoke();
    if (steps_running_ > 0) {
        release_pending_ = true;
        return;
    }
    release();
}

void Menu::release() {
    // Cleared first, so a destructor that runs later does not release a second time.
    release_pending_ = false;
    if (opened_sub_menu) {
        opened_sub_menu->free();
        opened_sub_menu.reset();
    }
    surface = destroy(surface);
    for (_MenuSection* section : sections) section->free();
}

}  // namespace qm
