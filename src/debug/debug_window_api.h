// The debug-window library's public operations: making windows, finding the manager, activating a window, and
// keeping a window's frame and properties across runs in an INI file its owner names.
//
// Only objects registered as window owners are ever made from the saved list of open windows; any other name
// in that file is reported and left out.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/instance.h"

namespace qm {

class obj_dbw_window;
class obj_dbw_window_manager;

// Registers the classes of the window and the manager.
void register_debug_window_objects();

// Makes a window (its Create handler registers it at the back of the manager's order). The caller then calls
// its initialize.
std::shared_ptr<obj_dbw_window> create_window();
// The manager, made on first use and again whenever no instance of it exists.
std::shared_ptr<obj_dbw_window_manager> get_window_manager();
// The manager when one exists, without making one (for code that runs while things are being taken down).
std::shared_ptr<obj_dbw_window_manager> find_window_manager();
void activate_debug_gui_window(engine::InstanceId window);

// The window's saved-state text: Base64 of the JSON record of its frame corners and serialized_properties.
std::string _serialize_debug_gui_window(const obj_dbw_window& window);
// Applies a saved-state text. A text that does not decode, is not a record, or holds a corner that is not a
// finite number changes nothing and gives false.
bool _deserialize_debug_gui_window(obj_dbw_window& window, std::string_view text);
// Restores the window from the INI file (section "s", key "s"), lists the owner's object name among the open
// windows, and arranges that the window's state is written back and the name taken off the list when the window
// is cleaned up. A window still open when the program ends keeps its name on the list.
void load_and_save_debug_window_state_in_file(obj_dbw_window& window, const engine::Instance& owner,
                                              const std::string& filename);

// Window owners: the objects the manager may make again from its saved list.
void register_debug_window_owner(engine::ObjectIndex object);
bool is_debug_window_owner(engine::ObjectIndex object);

}  // namespace qm
