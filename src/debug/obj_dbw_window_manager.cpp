/*
 * Keeps the debug windows' ids in window_list, front first, and a sorted copy in
 * windows_by_id_list; _add_window and _remove_window change the first and call
 * _window_list_changed to rebuild the second. On a left press, on_step activates the front-most
 * window that is hovered or being dragged, moving it to the front. on_draw_gui_end paints the
 * listed windows back to front. Alarm 0 restores the saved owners one step after creation, and
 * on_clean_up drops both lists before writing window_state back to the same file.
 */
#include "debug/obj_dbw_window_manager.h"

#include <algorithm>

#include "debug/debug_window_api.h"
#include "debug/obj_dbw_window.h"
#include "debug/window_files.h"
#include "engine/files.h"
#include "engine/gfx/surface.h"
#include "engine/input/input.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/rvalue.h"
#include "util/logger.h"

namespace qm {

namespace {

// Callers test the result before use, so a listed id that yields no window is skipped rather than
// used.
std::shared_ptr<obj_dbw_window> window_of(engine::InstanceId id) { return engine::instance_get_as<obj_dbw_window>(id); }

// The saved list, checked: a record whose "open_windows" is an array of texts. nullopt for anything else, with
// the reason.
std::optional<WindowState> parse_window_state(const engine::RValue& value, std::string& reason) {
    if (!value.is_struct()) {
        reason = "it does not hold a JSON object";
        return std::nullopt;
    }
    const engine::RValue list = value.struct_value().get("open_windows");
    if (!list.is_array()) {
        reason = "its \"open_windows\" is not an array";
        return std::nullopt;
    }
    WindowState state;
    // One non-text entry rejects the whole list, not just that entry; an empty array gives a
    // valid, empty state.
    for (const engine::RValue& name : list.array_value()) {
        if (!name.is_string()) {
            reason = "its \"open_windows\" holds a value that is not an object name";
            return std::nullopt;
        }
        state.open_windows.push_back(name.string_value());
    }
    return state;
}

}  // namespace

void obj_dbw_window_manager::on_create() {
    engine::Instance::on_create();
    window_state_filename = "debug/window_states.json";
    window_state = WindowState{};
    // Both lists start present and empty; only on_clean_up sets them to nullopt, and that is how
    // the list methods tell that the manager is gone.
    window_list.emplace();
    windows_by_id_list.emplace();
    alarm[0] = 1;
}

bool obj_dbw_window_manager::_add_window(engine::InstanceId window) {
    if (!window_list || std::find(window_list->begin(), window_list->end(), window) != window_list->end())
        return false;
    // A new window goes behind every listed window until it is activated.
    window_list->push_back(window);
    _window_list_changed();
    return true;
}

bool obj_dbw_window_manager::_remove_window(engine::InstanceId window) {
    if (!window_list) return false;
    const auto it = std::find(window_list->begin(), window_list->end(), window);
    if (it == window_list->end()) return false;
    window_list->erase(it);
    _window_list_changed();
    return true;
}

// The result is a sorted copy so that window_list keeps its stacking order; for example, {7, 3, 5}
// gives {3, 5, 7}. It returns false only after clean-up.
bool obj_dbw_window_manager::_window_list_changed() {
    if (!windows_by_id_list) return false;
    *windows_by_id_list = window_list ? *window_list : std::vector<engine::InstanceId>{};
    std::sort(windows_by_id_list->begin(), windows_by_id_list->end());
    return true;
}

void obj_dbw_window_manager::_activate_window(engine::InstanceId window) {
    if (auto target = window_of(window)) {
        if (window_list) {
            const auto it = std::find(window_list->begin(), window_list->end(), window);
            if (it != window_list->end()) {
                window_list->erase(it);
                // The window moves to the front, for example {4, 9, 2} becomes {2, 4, 9} when 2 is
                // activated; the others keep their relative order.
                window_list->insert(window_list->begin(), window);
                _window_list_changed();
            }
        }
        // The target is made active before the others are made inactive.
        target->set_active(true);
    }
    // The size is read afresh each round: a listener of the activation may change the list.
    for (std::size_t i = 0; window_list && i < window_list->size(); ++i) {
        const engine::InstanceId listed = (*window_list)[i];
        if (listed == window) continue;
        if (auto other = window_of(listed)) other->set_active(false);
    }
}

void obj_dbw_window_manager::on_step() {
    engine::Instance::on_step();
    if (!engine::mouse_check_button_pressed(engine::mb_left) || !window_list) return;
    engine::InstanceId target = engine::noone;
    const std::size_t n = window_list->size();
    // The search runs front first, so the topmost of overlapping hovered windows wins. A dragged
    // window counts even when the pointer has left it. A press over no window passes noone, and
    // every window becomes inactive.
    for (std::size_t i = 0; i < n && i < window_list->size(); ++i) {
        auto window = window_of((*window_list)[i]);
        if (window && (window->hovered || window->dragging_something)) {
            target = window->id();
            break;
        }
    }
    _activate_window(target);
}

void obj_dbw_window_manager::on_draw_gui_end() {
    engine::Instance::on_draw_gui_end();
    if (!window_list) return;
    const std::vector<engine::InstanceId> order = *window_list;  // drawing must not see a list changed under it
    engine::InstanceId hovered = engine::noone;
    for (engine::InstanceId id : order) {
        auto window = window_of(id);
        if (window && window->hovered) {
            hovered = id;
            break;
        }
    }
    // Back to front, so the front window is painted last and lies on top.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto window = window_of(*it);
        // A window whose content surface does not exist is skipped entirely, frame included.
        if (!window || !engine::surface_exists(window->content_surface)) continue;
        double alpha = 0.25;
        if (*it == hovered) alpha = 0.5;
        // Active overrides hovered: the active window is drawn at 1, the front-most hovered window
        // at 0.5 and every other window at 0.25.
        if (window->active) alpha = 1;
        window->_draw(alpha);
    }
}

void obj_dbw_window_manager::on_alarm(int alarm_number) {
    engine::Instance::on_alarm(alarm_number);
    if (alarm_number == 0) restore_window_state();
}

// A file the program wrote for itself is still checked: a bad one is reported and the current list kept, and
// only registered window owners are ever made from it.
void obj_dbw_window_manager::restore_window_state() {
    // A missing file is not an error: nothing is logged and the list stays as it is.
    if (!engine::file_exists(window_state_filename)) return;
    const engine::RValue value = window_file_read_json(window_state_filename);
    // The default reason covers a read that gives undefined, which is never passed to
    // parse_window_state.
    std::string reason = "it is not readable JSON";
    std::optional<WindowState> saved = value.is_undefined() ? std::nullopt : parse_window_state(value, reason);
    if (!saved) {
        log_warning("The saved list of open debug windows \"" + window_state_filename + "\" is not valid (" +
                    reason + "); it is not used and will be written anew.");
        return;
    }
    // The current list is replaced only after the file has passed parse_window_state.
    window_state.open_windows.clear();
    for (const std::string& name : saved->open_windows) {
        const engine::ObjectIndex object = engine::object_find(name);
        if (object == engine::no_object || !is_debug_window_owner(object)) {
            log_warning("The saved list of open debug windows names \"" + name +
                        "\", which is not a debug window owner; it is left out.");
            continue;
        }
        window_state.open_windows.push_back(name);
    }
    // The list may name an object twice; the second time its instance exists already.
    const std::vector<std::string> names = window_state.open_windows;
    for (const std::string& name : names) {
        const engine::ObjectIndex object = engine::object_find(name);
        // Any existing instance of the object counts, whether it came from this list or from
        // elsewhere.
        if (engine::instance_exists(object)) continue;
        try {
            // A failure is logged and the remaining names are still tried.
            engine::instance_create_depth(0, 0, 0, object);
        } catch (const std::exception& error) {
            log_warning("Could not open the debug window of \"" + name + "\" again: " + error.what());
        }
    }
}

void obj_dbw_window_manager::on_clean_up() {
    engine::Instance::on_clean_up();
    // From here on _add_window, _remove_window and _window_list_changed return false, and on_step
    // and on_draw_gui_end do nothing.
    window_list.reset();
    windows_by_id_list.reset();
    engine::RValue names = engine::RValue::array();
    for (const std::string& name : window_state.open_windows) names.array_value().emplace_back(name);
    engine::RValue record = engine::RValue::record();
    record.struct_value().set("open_windows", names);
    // The file gets window_state.open_windows as it stands, in the shape parse_window_state
    // accepts.
    window_file_write_json(window_state_filename, record);
}

}  // namespace qm
