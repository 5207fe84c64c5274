/*
 * Tests for the debug windows and the manager that owns them. One manager is made on demand by
 * get_window_manager and holds two lists: window_list, ordered front to back, and
 * windows_by_id_list, in the order the windows joined. Activating a window, by call or by a click,
 * moves it to the front and makes every other window inactive. Each window renders into a content
 * surface the size of its content box by calling its drawer, and the manager's GUI-end pass then
 * composes the windows back to front, with an alpha that depends on each window's state.
 * Destroying or closing a window announces cleanup before its surface is freed and it leaves both
 * lists.
 */
#include <gtest/gtest.h>

#include "debug_window_support.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/draw_record.h"
#include "engine/gfx/surface.h"
#include "engine/input/cursor.h"

namespace qm {
namespace {

using engine::RValue;
using test::DebugWindows;

// Counts the invokes of an event and keeps the arguments of the last one.
struct Counter {
    // Number of times the handler has run.
    int calls = 0;
    // Arguments of the latest call; the window events put the window id at [0] and, for
    // activation, the new state at [1].
    std::vector<RValue> last;
    RValue handler() {
        // The method captures this, so each Counter must outlive the event it listens to, which
        // holds while both live inside one test.
        return engine::make_method([this](const RValue&, std::span<const RValue> a) -> RValue {
            ++calls;
            last.assign(a.begin(), a.end());
            return {};
        });
    }
};

TEST_F(DebugWindows, NewWindowsJoinAtTheBackInactive) {
    // Two calls with no destroy in between return the same manager, so creating windows does not
    // replace it.
    auto manager1 = get_window_manager();
    EXPECT_EQ(get_window_manager(), manager1);
    auto a = create_window();
    auto b = create_window();
    EXPECT_EQ(get_window_manager(), manager1);
    // Windows join at the back of the list in the order they are created.
    EXPECT_EQ(order(), (std::vector<engine::InstanceId>{a->id(), b->id()}));
    for (const auto& w : {a, b}) {
        EXPECT_FALSE(w->active);
        EXPECT_FALSE(w->hovered);
        EXPECT_EQ(w->dragged_thing, kNoDraggedThing);
        EXPECT_EQ(w->content_surface, -1);
        // Before initialize, the window box is the empty rectangle at the origin.
        EXPECT_TRUE(w->window_bbox.equals(window_Rect(0, 0, 0, 0)));
        ASSERT_TRUE(w->serialized_properties);
        EXPECT_EQ(w->serialized_properties->size(), 0u);
    }

    a->initialize(100, 50, 400, 300, [](obj_dbw_window&) {});
    EXPECT_TRUE(a->window_bbox.equals(window_Rect(100, 50, 400, 300)));
    EXPECT_TRUE(a->content_bbox.equals(window_Rect(100, 50, 400, 300)));
    // Moving the window box and then checking the content box shows whether initialize gave the
    // content box its own rectangle.
    a->window_bbox.translate(10, 10);
    EXPECT_TRUE(a->content_bbox.equals(window_Rect(100, 50, 400, 300)));  // a copy, not the same rectangle

    // Once the manager has gone, the next call makes a new one.
    engine::instance_destroy(*manager1);
    // A destroyed manager refuses new windows, and _add_window returns false.
    EXPECT_FALSE(manager1->_add_window(a->id()));
    auto manager2 = get_window_manager();
    EXPECT_NE(manager2, manager1);
    EXPECT_TRUE(manager2->exists());
}

TEST_F(DebugWindows, SetActiveAnnouncesOnlyChanges) {
    auto w = make_window(0, 0, 100, 100);
    Counter changed;
    w->active_changed_event.listen(changed.handler());
    w->set_active(true);
    EXPECT_EQ(changed.calls, 1);
    // Event arguments are RValues, so the id is compared as a real.
    EXPECT_EQ(changed.last[0].to_real(), static_cast<double>(w->id()));
    EXPECT_TRUE(changed.last[1].truthy());
    // Setting the same state again fires no event.
    w->set_active(true);
    EXPECT_EQ(changed.calls, 1);
    w->set_active(false);
    EXPECT_EQ(changed.calls, 2);
    EXPECT_FALSE(changed.last[1].truthy());
}

TEST_F(DebugWindows, CleanUpAnnouncesFreesAndUnregisters) {
    auto bare = make_window(0, 0, 100, 100);
    auto drawn = make_window(0, 0, 100, 100);
    Counter bare_cleanup, drawn_cleanup;
    std::vector<engine::InstanceId> listed_during_cleanup;
    bool surface_during_cleanup = false;
    bare->cleanup_event.listen(bare_cleanup.handler());
    drawn->cleanup_event.listen(drawn_cleanup.handler());
    // A second listener takes a snapshot of the list and of the surface while cleanup runs, which
    // shows that cleanup is announced before the window is unregistered and before its surface is
    // freed.
    drawn->cleanup_event.listen(engine::make_method([&](const RValue&, std::span<const RValue>) -> RValue {
        listed_during_cleanup = order();
        surface_during_cleanup = engine::surface_exists(drawn->content_surface);
        return {};
    }));
    // Only drawn gets a content surface, so bare's cleanup has no surface to free.
    drawn->on_draw();
    const int surface = drawn->content_surface;
    ASSERT_TRUE(engine::surface_exists(surface));

    engine::instance_destroy(*bare);
    EXPECT_EQ(bare_cleanup.calls, 1);
    EXPECT_EQ(bare_cleanup.last[0].to_real(), static_cast<double>(bare->id()));
    EXPECT_EQ(order(), std::vector<engine::InstanceId>{drawn->id()});

    drawn->close();  // closing announces itself first
    EXPECT_EQ(drawn_cleanup.calls, 1);
    EXPECT_EQ(listed_during_cleanup, std::vector<engine::InstanceId>{drawn->id()});
    EXPECT_TRUE(surface_during_cleanup);
    EXPECT_FALSE(engine::surface_exists(surface));
    // After cleanup the surface id is reset to -1, so nothing later refers to the freed surface.
    EXPECT_EQ(drawn->content_surface, -1);
    EXPECT_TRUE(order().empty());
    // Both of the manager's lists lose the window.
    EXPECT_TRUE(get_window_manager()->windows_by_id_list->empty());
}

TEST_F(DebugWindows, CloseAnnouncesBeforeTheWindowGoes) {
    auto w = make_window(0, 0, 100, 100);
    bool existed_when_closed = false;
    w->closed_event.listen(engine::make_method([&](const RValue&, std::span<const RValue>) -> RValue {
        // The listener checks exists() at call time, so closed_event must fire before the instance
        // is destroyed.
        existed_when_closed = w->exists();
        return {};
    }));
    w->close();
    EXPECT_TRUE(existed_when_closed);
    EXPECT_FALSE(w->exists());
}

TEST_F(DebugWindows, ActivationOrdersTheWindows) {
    auto a = make_window(0, 0, 100, 100);
    auto b = make_window(50, 50, 150, 150);
    auto manager = get_window_manager();

    activate_debug_gui_window(b->id());
    EXPECT_EQ(order(), (std::vector<engine::InstanceId>{b->id(), a->id()}));
    // Activation reorders only window_list; windows_by_id_list keeps the joining order a, b.
    EXPECT_EQ(*manager->windows_by_id_list, (std::vector<engine::InstanceId>{a->id(), b->id()}));
    EXPECT_TRUE(b->active);
    EXPECT_FALSE(a->active);

    // A window that exists but is not listed becomes active, every listed one inactive, the order stays.
    auto loose = make_window(0, 0, 10, 10);
    // Detaching a window leaves it alive but unlisted, and a second removal returns false.
    manager->_remove_window(loose->id());
    EXPECT_FALSE(manager->_remove_window(loose->id()));
    activate_debug_gui_window(loose->id());
    EXPECT_TRUE(loose->active);
    EXPECT_FALSE(a->active || b->active);
    EXPECT_EQ(order(), (std::vector<engine::InstanceId>{b->id(), a->id()}));
    // Re-adding puts the window at the back, as the order checked below shows, and a duplicate add
    // returns false.
    EXPECT_TRUE(manager->_add_window(loose->id()));
    EXPECT_FALSE(manager->_add_window(loose->id()));

    // Activating noone leaves every window inactive and the order as it was.
    activate_debug_gui_window(engine::noone);
    EXPECT_FALSE(a->active || b->active || loose->active);
    EXPECT_EQ(order(), (std::vector<engine::InstanceId>{b->id(), a->id(), loose->id()}));
}

TEST_F(DebugWindows, AClickActivatesTheFrontWindowUnderThePointer) {
    auto a = make_window(100, 100, 300, 300);
    // The point (250, 250) lies inside both boxes, so the click must pick the front one, a.
    auto b = make_window(200, 200, 400, 400);  // behind a
    frame(250, 250);                            // the windows learn that they are hovered
    // The button goes down and up within the same frame.
    frame(250, 250, true, true);
    EXPECT_TRUE(a->active);
    EXPECT_FALSE(b->active);
    EXPECT_EQ(order().front(), a->id());

    // The point (350, 350) is inside b only.
    frame(350, 350);
    frame(350, 350, true, true);
    EXPECT_TRUE(b->active);
    EXPECT_FALSE(a->active);
    EXPECT_EQ(order(), (std::vector<engine::InstanceId>{b->id(), a->id()}));

    // The point (600, 50) is outside both boxes, so the click there makes both windows inactive.
    frame(600, 50);
    frame(600, 50, true, true);  // nowhere near a window
    EXPECT_FALSE(a->active || b->active);
}

// Draws every window's content, then the manager's pass; returns the alpha each window's frame was drawn with
// (by its background colour), -1 when it was not drawn.
std::vector<double> composed_alphas(const std::vector<std::shared_ptr<obj_dbw_window>>& windows) {
    engine::draw_record_start();
    // Only the manager's GUI-end pass is recorded here.
    get_window_manager()->on_draw_gui_end();
    const std::vector<engine::DrawRecord> records = engine::draw_record_take();
    engine::draw_record_stop();
    std::vector<double> alphas;
    for (const auto& w : windows) {
        // Stays -1 when no record matches the window.
        double alpha = -1;
        // A frame is found by a filled draw_rectangle_colour call (last argument 0) that starts at
        // the window's x1, which tells the background apart from the outlined border drawn in the
        // same place.
        for (const auto& r : records)
            if (r.call == "draw_rectangle_colour" && r.args[0] == w->window_bbox.x1 && r.args[8] == 0) alpha = r.alpha;
        alphas.push_back(alpha);
    }
    return alphas;
}

TEST_F(DebugWindows, ManagerDrawsBackToFrontWithAlphaByState) {
    auto a = make_window(10, 10, 110, 110);
    auto b = make_window(60, 60, 160, 160);
    auto c = make_window(200, 200, 300, 300);
    a->on_draw();
    // The list is a, b, c with a in front.
    b->on_draw();  // c has no content surface yet: not drawn

    engine::draw_record_start();
    get_window_manager()->on_draw_gui_end();
    std::vector<engine::DrawRecord> records = engine::draw_record_take();
    engine::draw_record_stop();
    std::vector<double> surfaces_in_order;
    for (const auto& r : records)
        if (r.call == "draw_surface_ext") surfaces_in_order.push_back(r.args[0]);
    // Back to front means b's surface comes before a's, and c has no surface so it is left out.
    EXPECT_EQ(surfaces_in_order, (std::vector<double>{double(b->content_surface), double(a->content_surface)}));

    struct Case {
        const char* what;
        bool a_active, a_hovered, b_hovered;
        double a_alpha, b_alpha;
    };
    // The expected alphas are 1 for the active window, 0.5 for the front-most hovered window and
    // 0.25 for the others; active beats hovered, and a hovered window behind another hovered one
    // counts as not hovered.
    const std::vector<Case> cases = {
        {"neither", false, false, false, 0.25, 0.25},
        {"a active", true, false, false, 1, 0.25},
        {"b hovered", false, false, true, 0.25, 0.5},
        {"both hovered: the front one counts", false, true, true, 0.5, 0.25},
        {"active wins over hovered", true, true, false, 1, 0.25},
    };
    for (const Case& k : cases) {
        // The fields are set directly, so no events fire and only the composition is tested.
        a->active = k.a_active;
        a->hovered = k.a_hovered;
        b->hovered = k.b_hovered;
        EXPECT_EQ(composed_alphas({a, b, c}), (std::vector<double>{k.a_alpha, k.b_alpha, -1})) << k.what;
    }
}

TEST_F(DebugWindows, ContentSurfaceFollowsTheContentSize) {
    auto w = create_window();
    int drawer_calls = 0;
    int target_seen = -2;
    // The drawer records the render target at the moment it is called, to show that it draws into
    // the content surface.
    w->initialize(100, 50, 400, 300, [&](obj_dbw_window& self) {
        ++drawer_calls;
        target_seen = engine::surface_get_target();
        EXPECT_EQ(&self, w.get());
    });
    engine::draw_record_start();
    w->on_draw();
    std::vector<engine::DrawRecord> records = engine::draw_record_take();
    engine::draw_record_stop();
    const int first = w->content_surface;
    ASSERT_TRUE(engine::surface_exists(first));
    // 300 by 250 comes from the content box 100..400 by 50..300.
    EXPECT_EQ(engine::surface_get_width(first), 300);
    EXPECT_EQ(engine::surface_get_height(first), 250);
    EXPECT_EQ(drawer_calls, 1);
    EXPECT_EQ(target_seen, first);
    ASSERT_FALSE(records.empty());
    // The surface is cleared before the drawer runs, so no old content shows through.
    EXPECT_EQ(records[0].call, "draw_clear_alpha");
    EXPECT_EQ(records[0].target, first);
    EXPECT_EQ(engine::surface_get_target(), -1);  // the target is given back

    w->on_draw();  // same size: same surface
    EXPECT_EQ(w->content_surface, first);
    // A new content size of 200 by 100 resizes the existing surface and keeps its id.
    w->content_bbox.set(0, 0, 200, 100);
    w->on_draw();
    EXPECT_EQ(w->content_surface, first);
    EXPECT_EQ(engine::surface_get_width(first), 200);
    EXPECT_EQ(engine::surface_get_height(first), 100);

    engine::surface_lose(first);  // the platform discarded it
    w->on_draw();
    // A surface lost by the platform is recreated under a new id on the next draw.
    EXPECT_NE(w->content_surface, first);
    EXPECT_TRUE(engine::surface_exists(w->content_surface));
    // Four on_draw calls, each with a usable content box, give four drawer calls.
    EXPECT_EQ(drawer_calls, 4);
}

TEST_F(DebugWindows, AWindowNotSetUpDrawsNothingInsteadOfFailing) {
    auto w = create_window();  // no initialize: no drawer, empty content area
    w->on_draw();
    // With no drawer and an empty box, no surface is made.
    EXPECT_EQ(w->content_surface, -1);
    w->initialize(0, 0, 100, 100, [](obj_dbw_window&) {});
    w->on_draw();
    const int surface = w->content_surface;
    EXPECT_TRUE(engine::surface_exists(surface));
    // A width of 0.5 is under a pixel, so the existing surface is freed rather than kept.
    w->content_bbox.set(0, 0, 0.5, 100);  // under a pixel: the stale content goes
    w->on_draw();
    EXPECT_FALSE(engine::surface_exists(surface));
    EXPECT_EQ(w->content_surface, -1);
    // With no surface, the manager draws no frame for the window either.
    EXPECT_EQ(composed_alphas({w}), std::vector<double>{-1});
}

TEST_F(DebugWindows, ComposingFadesTheFrameButNotTheContent) {
    auto w = make_window(10, 20, 110, 120);
    // The content box sits inside the window box, so the surface is placed at its own corner and
    // not at the window's.
    w->content_bbox.set(15, 40, 105, 115);
    w->on_draw();
    for (bool active : {true, false}) {
        w->active = active;
        // The caller's alpha is set to 0.8 first, to check that _draw puts it back.
        engine::draw_set_alpha(0.8);
        engine::draw_record_start();
        // _draw is given 0.5, which is applied to the background and the border; the content
        // surface is drawn with alpha 1 at (15, 40), unscaled.
        w->_draw(0.5);
        const std::vector<engine::DrawRecord> r = engine::draw_record_take();
        engine::draw_record_stop();
        ASSERT_EQ(r.size(), 3u);
        EXPECT_EQ(r[0].call, "draw_rectangle_colour");
        EXPECT_EQ(r[0].args, (std::vector<double>{10, 20, 110, 120, 0x111111, 0x111111, 0x111111, 0x111111, 0}));
        EXPECT_EQ(r[0].alpha, 0.5);
        // The border is light grey when the window is active and black when it is not.
        const double border = active ? 0xDDDDDD : 0;
        EXPECT_EQ(r[1].args, (std::vector<double>{10, 20, 110, 120, border, border, border, border, 1}));
        EXPECT_EQ(r[1].alpha, 0.5);
        EXPECT_EQ(r[2].call, "draw_surface_ext");
        EXPECT_EQ(r[2].args, (std::vector<double>{double(w->content_surface), 15, 40, 1, 1, 0, 0xFFFFFF, 1}));
        EXPECT_EQ(engine::draw_get_alpha(), 0.8);  // the caller's alpha is back
    }
    // The global alpha is reset so that later tests start at full alpha.
    engine::draw_set_alpha(1);
}

}  // namespace
}  // namespace qm
