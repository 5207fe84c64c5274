// Cameras and views: view 0's camera decides which room rectangle the world's draw events show in the
// window. Without an enabled view with a camera, the world is shown 1:1 from the room's origin.
#pragma once

namespace engine {

struct Camera {
    double x = 0, y = 0, width = 0, height = 0;
};

int camera_create();
// A camera showing the room rectangle (x, y, width, height).
int camera_create_view(double x, double y, double width, double height);
void camera_destroy(int camera);
bool camera_exists(int camera);
void camera_set_view_pos(int camera, double x, double y);
void camera_set_view_size(int camera, double width, double height);
double camera_get_view_x(int camera);
double camera_get_view_y(int camera);
double camera_get_view_width(int camera);
double camera_get_view_height(int camera);

// Views 0..7: a camera each (-1 none) and whether the view is drawn.
int view_get_camera(int view);
void view_set_camera(int view, int camera);
bool view_get_visible(int view);
void view_set_visible(int view, bool visible);
// Whether the room uses views at all (a room setting).
void view_set_enabled(bool enabled);
bool view_get_enabled();

// The room rectangle that view `view` shows, or the window-sized rectangle at the origin without one.
Camera view_get_camera_rect(int view, double window_width, double window_height);
// Resets every camera and view (a room change).
void cameras_reset();

}  // namespace engine
