/*
 * A draggable, resizable debug window in GUI coordinates. Create registers it with the manager and
 * initialize sets both rectangles and the content drawer. Each step, begin step drops a drag once
 * the button is up, hover_test picks the edge, corner or frame area under the pointer while the
 * button is up, a press starts dragging that thing and apply_drag moves or resizes while it is
 * held. End step scrolls the content with the wheel, updates `hovered`, keeps the window on the
 * GUI and sets the cursor. Draw renders the content into a surface; the manager calls _draw to
 * show frame and surface; clean up fires cleanup_event, frees the surface and leaves the manager.
 */
#include "debug/obj_dbw_window.h"

#include <algorithm>
#include <cmath>

#include "debug/debug_window_api.h"
#include "debug/obj_dbw_window_manager.h"
#include "engine/compare.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/surface.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "presentation/obj_cursor.h"

namespace qm {

namespace {

// The median of three; with a <= c it clamps b into [a, c]. Example: median3(0, -5, 90) is 0 and
// median3(0, 120, 90) is 90.
double median3(double a, double b, double c) { return std::max(std::min(a, b), std::min(std::max(a, b), c)); }

// Pops the content surface off the target stack however the drawer leaves.
struct TargetGuard {
    ~TargetGuard() { engine::surface_reset_target(); }
};

}  // namespace

// The base handler runs first, then every field is reset.
void obj_dbw_window::on_create() {
    engine::Instance::on_create();
    bg_color = 0x111111;
    inactive_border_color = 0x000000;
    active_border_color = 0xDDDDDD;
    window_bbox = window_Rect(0, 0, 0, 0);
    content_bbox = window_Rect(0, 0, 0, 0);
    dragging_something = false;
    dragged_thing = kNoDraggedThing;
    mx_offset = my_offset = 0;
    content_surface = -1;
    active = false;
    hovered = false;
    content_offset_x = content_offset_y = 0;
    content_drawer = nullptr;
    serialized_properties = std::make_shared<engine::Struct>();
    active_changed_event = window_Event();
    closed_event = window_Event();
    cleanup_event = window_Event();
    content_resize_event = window_Event();
    // get_window_manager makes a manager if none exists, so a window always has one to join.
    get_window_manager()->_add_window(id());
}

// The content area starts equal to the whole window, so until something shrinks content_bbox the
// frame area that moves the window is empty.
void obj_dbw_window::initialize(double x1, double y1, double x2, double y2, ContentDrawer drawer) {
    window_bbox.x1 = x1;
    window_bbox.y1 = y1;
    window_bbox.x2 = x2;
    window_bbox.y2 = y2;
    content_bbox.copy_from(window_bbox);
    content_drawer = std::move(drawer);
}

// The event fires only on a real change, with the id and the new value.
void obj_dbw_window::set_active(bool value) {
    const bool was = active;
    active = value;
    if (was != value) active_changed_event.invoke({id_value(), engine::RValue(value)});
}

// Once the instance no longer exists, a further close does nothing, so closed_event fires at most
// once per destroy.
void obj_dbw_window::close() {
    if (!exists()) return;
    closed_event.invoke({id_value()});
    engine::instance_destroy(*this);
}

// An inactive window, or one with nothing under the pointer, keeps the default cursor.
int obj_dbw_window::cursor_shape() const {
    if (!active) return engine::cr_default;
    switch (dragged_thing) {
        case TOP_LEFT:
        case BOTTOM_RIGHT: return engine::cr_size_nwse;
        case TOP_RIGHT:
        case BOTTOM_LEFT: return engine::cr_size_nesw;
        case TOP:
        case BOTTOM: return engine::cr_size_ns;
        case LEFT:
        case RIGHT: return engine::cr_size_we;
        case WHOLE_WINDOW: return engine::cr_size_all;
        default: return engine::cr_default;
    }
}

// Clearing here, before Step, lets this step's hover test start fresh.
void obj_dbw_window::on_begin_step() {
    engine::Instance::on_begin_step();
    if (!engine::mouse_check_button(engine::mb_left)) {
        dragging_something = false;
        dragged_thing = kNoDraggedThing;
    }
}

// The pointer is taken in GUI coordinates, the space the window's rectangles are in, so that hit tests hold
// whatever the room's camera shows.
void obj_dbw_window::on_step() {
    engine::Instance::on_step();
    // A press starts a drag only if an earlier step's hover test found something; the press step
    // itself moves nothing.
    if (engine::mouse_check_button_pressed(engine::mb_left)) {
        dragging_something = dragged_thing != kNoDraggedThing;
        return;
    }
    if (engine::mouse_check_button_released(engine::mb_left)) {
        dragging_something = false;
        return;
    }
    const double px = engine::device_mouse_x_to_gui(0);
    const double py = engine::device_mouse_y_to_gui(0);
    // While the button is held without a drag, hover_test is skipped, so `dragged_thing` stays as
    // it was.
    if (dragging_something) {
        apply_drag(px, py);
    } else if (!engine::mouse_check_button(engine::mb_left)) {
        hover_test(px, py);
    }
}

void obj_dbw_window::hover_test(double px, double py) {
    const double rx = px - window_bbox.x1;
    const double ry = py - window_bbox.y1;
    const double w = window_bbox.get_width();
    const double h = window_bbox.get_height();
    // `across` and `along` widen the window's span by kEdgeBand on each side, so an edge can be
    // grabbed from just outside the window.
    const bool across = engine::le(-kEdgeBand, rx) && engine::le(rx, w + kEdgeBand);
    const bool along = engine::le(-kEdgeBand, ry) && engine::le(ry, h + kEdgeBand);
    const bool top = across && engine::lt(std::abs(ry), kEdgeBand);
    const bool bottom = across && engine::lt(std::abs(ry - h), kEdgeBand);
    const bool left = along && engine::lt(std::abs(rx), kEdgeBand);
    const bool right = along && engine::lt(std::abs(rx - w), kEdgeBand);

    dragged_thing = kNoDraggedThing;
    // Corners are tested before edges, so a pointer near both the top and left edges takes the
    // corner.
    if (top && left) {
        dragged_thing = TOP_LEFT;
        // The offsets keep the pointer's distance from the grabbed edge, so the edge does not jump
        // to the pointer. Example: grabbing the right edge 3 pixels inside gives mx_offset -3, and
        // dragging then sets x2 to the pointer plus 3.
        mx_offset = rx;
        my_offset = ry;
    } else if (top && right) {
        dragged_thing = TOP_RIGHT;
        mx_offset = rx - w;
        my_offset = ry;
    } else if (bottom && right) {
        dragged_thing = BOTTOM_RIGHT;
        mx_offset = rx - w;
        my_offset = ry - h;
    } else if (bottom && left) {
        dragged_thing = BOTTOM_LEFT;
        mx_offset = rx;
        my_offset = ry - h;
    } else if (top) {
        dragged_thing = TOP;
        my_offset = ry;
    } else if (right) {
        dragged_thing = RIGHT;
        mx_offset = rx - w;
    } else if (bottom) {
        dragged_thing = BOTTOM;
        my_offset = ry - h;
    } else if (left) {
        dragged_thing = LEFT;
        mx_offset = rx;
    } else if (window_bbox.contains_point(px, py) && !content_bbox.contains_point(px, py)) {
        dragged_thing = WHOLE_WINDOW;
        mx_offset = rx;
        my_offset = ry;
    }
}

void obj_dbw_window::apply_drag(double px, double py) {
    // A move keeps the size and fires no resize event; keep_on_gui pulls it back on screen at End
    // Step.
    if (dragged_thing == WHOLE_WINDOW) {
        window_bbox.align_top_left(px - mx_offset, py - my_offset);
        return;
    }
    const int64_t d = dragged_thing;
    const bool moves_left = d == TOP_LEFT || d == BOTTOM_LEFT || d == LEFT;
    const bool moves_right = d == TOP_RIGHT || d == RIGHT || d == BOTTOM_RIGHT;
    const bool moves_top = d == TOP_LEFT || d == TOP || d == TOP_RIGHT;
    const bool moves_bottom = d == BOTTOM_RIGHT || d == BOTTOM || d == BOTTOM_LEFT;
    // The left edge stays at least 0 and at least kMinSize left of x2.
    if (moves_left) window_bbox.x1 = median3(0, px - mx_offset, window_bbox.x2 - kMinSize);
    if (moves_right)
        window_bbox.x2 = median3(px - mx_offset, window_bbox.x1 + kMinSize, engine::display_get_gui_width());
    if (moves_top) window_bbox.y1 = median3(0, py - my_offset, window_bbox.y2 - kMinSize);
    if (moves_bottom)
        window_bbox.y2 = median3(py - my_offset, window_bbox.y1 + kMinSize, engine::display_get_gui_height());
    // Fires on every step of an edge or corner drag, even when the clamps left the rectangle
    // unchanged.
    content_resize_event.invoke({id_value()});
}

void obj_dbw_window::on_end_step() {
    engine::Instance::on_end_step();
    // The wheel scrolls only the active window under the pointer; wheel down makes the offset more
    // negative.
    if (hovered && active) {
        if (engine::mouse_wheel_down()) content_offset_y -= kWheelStep;
        if (engine::mouse_wheel_up()) content_offset_y += kWheelStep;
    }
    // Offsets are never positive, so the content cannot scroll past its top or left; nothing
    // bounds them below here.
    content_offset_x = std::min(0.0, content_offset_x);
    content_offset_y = std::min(0.0, content_offset_y);
    // `hovered` is set after the scroll, so the wheel uses the previous step's value.
    hovered = engine::point_in_rectangle(engine::device_mouse_x_to_gui(0), engine::device_mouse_y_to_gui(0),
                                         window_bbox.x1, window_bbox.y1, window_bbox.x2, window_bbox.y2);
    keep_on_gui();
    // The frame's cursor object shows the shape, when the game has one.
    const int shape = cursor_shape();
    // The cursor is set only when an obj_cursor instance exists, and the default shape is never
    // sent.
    if (shape != engine::cr_default && engine::instance_exists(engine::obj::obj_cursor)) cursor_set(shape);
}

// Moves the window back past the left and top, caps it at the GUI size when the GUI is wider or
// taller than kMinSize, with a floor of 10 on the edge, then aligns it back past the right and
// bottom.
void obj_dbw_window::keep_on_gui() {
    const double gw = engine::display_get_gui_width();
    const double gh = engine::display_get_gui_height();
    window_Rect& r = window_bbox;
    if (engine::lt(r.x1, 0)) r.align_left(0);
    if (engine::gt(gw, kMinSize)) r.x2 = std::max(10.0, std::min(r.x1 + r.get_width(), r.x1 + gw));
    if (engine::gt(r.x2, gw)) r.align_right(gw);
    if (engine::lt(r.y1, 0)) r.align_top(0);
    if (engine::gt(gh, kMinSize)) r.y2 = std::max(10.0, std::min(r.y1 + r.get_height(), r.y1 + gh));
    if (engine::gt(r.y2, gh)) r.align_bottom(gh);
}

void obj_dbw_window::on_draw() {
    // Sizes are truncated to whole pixels, e.g. a width of 99.7 gives 99.
    const int w = static_cast<int>(content_bbox.get_width());
    const int h = static_cast<int>(content_bbox.get_height());
    // A window not yet set up (no drawer, or a content area under one pixel) shows nothing rather than failing:
    // without a content surface the manager does not draw it.
    if (!content_drawer || w < 1 || h < 1) {
        // The surface is freed while there is nothing to draw and made again once there is.
        if (engine::surface_exists(content_surface)) engine::surface_free(content_surface);
        content_surface = -1;
        return;
    }
    if (engine::surface_exists(content_surface)) {
        if (engine::ne(engine::surface_get_width(content_surface), w) ||
            engine::ne(engine::surface_get_height(content_surface), h))
            engine::surface_resize(content_surface, w, h);
    } else {
        content_surface = engine::surface_create(w, h);
        // A failed create leaves the window without content this frame and is tried again next
        // Draw.
        if (content_surface < 0) return;
    }
    // The guard is made only after the target is set, so the reset pops only what was pushed.
    if (!engine::surface_set_target(content_surface)) return;
    TargetGuard guard;
    // Cleared to fully transparent each frame, so the drawer starts from nothing.
    engine::draw_clear_alpha(engine::c_black, 0);
    content_drawer(*this);
}

// Background and border use `alpha`, and the draw alpha is put back afterwards; the content
// surface is always drawn at alpha 1.
void obj_dbw_window::_draw(double alpha) {
    const int border = active ? active_border_color : inactive_border_color;
    const double previous = engine::draw_get_alpha();
    engine::draw_set_alpha(alpha);
    const window_Rect& r = window_bbox;
    engine::draw_rectangle_colour(r.x1, r.y1, r.x2, r.y2, bg_color, bg_color, bg_color, bg_color, false);
    engine::draw_rectangle_colour(r.x1, r.y1, r.x2, r.y2, border, border, border, border, true);
    engine::draw_set_alpha(previous);
    if (engine::surface_exists(content_surface))
        engine::draw_surface_ext(content_surface, content_bbox.x1, content_bbox.y1, 1, 1, 0, engine::c_white, 1);
}

// cleanup_event fires before the surface is freed and the window leaves the manager, so its
// handlers still see the window as it was.
void obj_dbw_window::on_clean_up() {
    engine::Instance::on_clean_up();
    cleanup_event.invoke({id_value()});
    if (engine::surface_exists(content_surface)) engine::surface_free(content_surface);
    content_surface = -1;
    // Only an existing manager: one made while everything is being taken down would outlive the game.
    if (auto manager = find_window_manager()) manager->_remove_window(id());
}

}  // namespace qm
