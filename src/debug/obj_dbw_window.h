// A movable, resizable debug window in GUI pixels: a frame, a content area that its creator's drawer paints
// into a surface of its own, and an active state decided by the window manager. The window registers itself
// with the manager when it is made and leaves it at clean-up.
#pragma once

#include <cstdint>
#include <functional>

#include "debug/window_event.h"
#include "debug/window_rect.h"
#include "engine/instance.h"
#include "engine/rvalue.h"

namespace qm {

// The regions by which a window is grabbed; -1 (kNoDraggedThing) when there is none.
enum DraggedThing : int64_t {
    TOP_LEFT = 0,
    TOP = 1,
    TOP_RIGHT = 2,
    RIGHT = 3,
    BOTTOM_RIGHT = 4,
    BOTTOM = 5,
    BOTTOM_LEFT = 6,
    LEFT = 7,
    WHOLE_WINDOW = 8,
};
inline constexpr int64_t kNoDraggedThing = -1;

class obj_dbw_window : public engine::Instance {
public:
    // Half-width of the edge bands, least size while resizing, content scroll per wheel step.
    static constexpr double kEdgeBand = 5;
    static constexpr double kMinSize = 50;
    static constexpr double kWheelStep = 40;

    using ContentDrawer = std::function<void(obj_dbw_window& window)>;

    int bg_color = 0x111111;
    int inactive_border_color = 0x000000;
    int active_border_color = 0xDDDDDD;
    window_Rect window_bbox;
    window_Rect content_bbox;
    bool dragging_something = false;
    int64_t dragged_thing = kNoDraggedThing;
    double mx_offset = 0;
    double my_offset = 0;
    int content_surface = -1;
    bool active = false;
    bool hovered = false;
    // Scroll offsets of the content, never above 0; the drawer applies them itself.
    double content_offset_x = 0;
    double content_offset_y = 0;
    // Paints the content while the content surface is the draw target; it gets the window to read its fields.
    ContentDrawer content_drawer;
    // The owner's own properties, kept with the window's saved state.
    engine::StructRef serialized_properties;
    window_Event active_changed_event;  // (id, active) when set_active changes the value
    window_Event closed_event;          // (id) from close(), before the window goes
    window_Event cleanup_event;         // (id) at clean-up, while the surface and the manager's list are intact
    window_Event content_resize_event;  // (id) in every step of a resize drag

    // Sets the frame, makes the content area a copy of it and stores the drawer. Nothing is ordered or checked.
    void initialize(double x1, double y1, double x2, double y2, ContentDrawer drawer);
    void set_active(bool value);
    // Background and frame at `alpha`, then the content at full opacity.
    void _draw(double alpha);
    // Announces the closing through closed_event and destroys the window.
    void close();
    // Subscribes a callable to cleanup_event.
    engine::RValue on_cleanup(const engine::RValue& callback) { return cleanup_event.listen(callback); }
    // The pointer shape for the region under the pointer while the window is active (the cr_ constants), 0 else.
    int cursor_shape() const;

    void on_create() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;
    void on_draw() override;
    void on_clean_up() override;

private:
    void hover_test(double px, double py);
    void apply_drag(double px, double py);
    void keep_on_gui();
    engine::RValue id_value() const { return engine::RValue(static_cast<double>(id())); }
};

}  // namespace qm
