/*
 * Keeps cameras in an id-keyed map, plus eight view slots that each name a camera, all in one
 * static CameraState. view_get_camera_rect uses a view's camera only when views are enabled, that
 * view is visible and the camera has a positive size. refresh_world pushes view 0's rectangle to
 * the world projection whenever a camera's position or size changes.
 */
#include "engine/gfx/camera.h"

#include <map>

#include "engine/gfx/graphics.h"
#include "engine/gfx/surface.h"

namespace engine {
namespace {

constexpr int kViews = 8;

struct CameraState {
    std::map<int, Camera> cameras;
    int next = 0;
    // -1 marks a view with no camera.
    int view_camera[kViews] = {-1, -1, -1, -1, -1, -1, -1, -1};
    bool view_visible[kViews] = {false, false, false, false, false, false, false, false};
    bool enabled = false;
};

CameraState& cs() {
    static CameraState s;
    return s;
}

Camera* find(int camera) {
    auto it = cs().cameras.find(camera);
    return it == cs().cameras.end() ? nullptr : &it->second;
}

void refresh_world() {
    const Camera r = view_get_camera_rect(0, window_get_width(), window_get_height());
    gfx::set_world_projection(r.x, r.y, r.width, r.height);
}

}  // namespace

int camera_create() { return camera_create_view(0, 0, window_get_width(), window_get_height()); }

int camera_create_view(double x, double y, double width, double height) {
    // Ids count up from 0 and are not reused until cameras_reset.
    const int id = cs().next++;
    cs().cameras[id] = Camera{x, y, width, height};
    return id;
}

void camera_destroy(int camera) { cs().cameras.erase(camera); }
bool camera_exists(int camera) { return find(camera) != nullptr; }

void camera_set_view_pos(int camera, double x, double y) {
    if (Camera* c = find(camera)) {
        c->x = x;
        c->y = y;
        // Recomputes from view 0 whichever camera changed.
        refresh_world();
    }
}

void camera_set_view_size(int camera, double width, double height) {
    if (Camera* c = find(camera)) {
        c->width = width;
        c->height = height;
        refresh_world();
    }
}

// An unknown camera reads as 0 in every getter.
double camera_get_view_x(int camera) { return find(camera) ? find(camera)->x : 0; }
double camera_get_view_y(int camera) { return find(camera) ? find(camera)->y : 0; }
double camera_get_view_width(int camera) { return find(camera) ? find(camera)->width : 0; }
double camera_get_view_height(int camera) { return find(camera) ? find(camera)->height : 0; }

int view_get_camera(int view) { return view >= 0 && view < kViews ? cs().view_camera[view] : -1; }
void view_set_camera(int view, int camera) {
    if (view >= 0 && view < kViews) cs().view_camera[view] = camera;
}
bool view_get_visible(int view) { return view >= 0 && view < kViews && cs().view_visible[view]; }
void view_set_visible(int view, bool visible) {
    if (view >= 0 && view < kViews) cs().view_visible[view] = visible;
}
void view_set_enabled(bool enabled) { cs().enabled = enabled; }
bool view_get_enabled() { return cs().enabled; }

// Example: with views enabled and view 0 visible, a camera of 320x0 falls back to the window
// rectangle at (0, 0).
Camera view_get_camera_rect(int view, double window_width, double window_height) {
    if (cs().enabled && view_get_visible(view))
        if (const Camera* c = find(view_get_camera(view)); c && c->width > 0 && c->height > 0) return *c;
    return Camera{0, 0, window_width, window_height};
}

// Drops every camera, restarts ids at 0, and leaves every view without a camera, hidden, with
// views disabled.
void cameras_reset() { cs() = CameraState{}; }

}  // namespace engine
