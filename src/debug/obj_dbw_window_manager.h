// The single window manager: keeps the debug windows in one front-to-back order, makes the clicked window the
// only active one and brings it to the front, draws the windows in the GUI end phase, and remembers across runs
// which windows were open by the object names of their owners.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/instance.h"

namespace qm {

// The saved list of open windows: object names of the windows' owners.
struct WindowState {
    std::vector<std::string> open_windows;
};

class obj_dbw_window_manager : public engine::Instance {
public:
    std::string window_state_filename = "debug/window_states.json";
    WindowState window_state;
    // Window ids, front first. Both lists are gone (nullopt) once the manager has been cleaned up.
    std::optional<std::vector<engine::InstanceId>> window_list;
    // The same windows in ascending id order (creation order); rebuilt after every change of window_list.
    std::optional<std::vector<engine::InstanceId>> windows_by_id_list;

    // Appends at the back; false when the lists are gone or the window is already listed.
    bool _add_window(engine::InstanceId window);
    bool _remove_window(engine::InstanceId window);
    bool _window_list_changed();
    // Brings an existing window to the front and makes it the only active one; noone (or an id that names no
    // window) makes every listed window inactive.
    void _activate_window(engine::InstanceId window);

    void on_create() override;
    // Alarm 0, one step after creation: the saved list is read and the listed owners are made.
    void on_alarm(int alarm_number) override;
    void on_step() override;
    void on_draw_gui_end() override;
    void on_clean_up() override;

private:
    void restore_window_state();
};

}  // namespace qm
