/*
 * Manages the single window manager, the set of owner objects, and the saving and restoring of
 * debug windows. A window's state consists of its four corners and its serialized properties. This
 * state is turned into JSON, encoded in base64 and stored in one INI value.
 * load_and_save_debug_window_state_in_file applies the saved state and records the owner's object
 * name in the manager's open-window list. It also hooks the window's cleanup event so the state is
 * written back and the name is dropped.
 */
#include "debug/debug_window_api.h"

#include <cmath>
#include <set>

#include "debug/obj_dbw_window.h"
#include "debug/obj_dbw_window_manager.h"
#include "debug/window_files.h"
#include "engine/base64.h"
#include "engine/files.h"
#include "engine/frame_loop.h"
#include "engine/ini.h"
#include "engine/instance_registry.h"
#include "engine/json.h"
#include "engine/object_table.h"
#include "util/logger.h"

namespace qm {

namespace {

// This holds the manager created here. It stays noone when the manager was made elsewhere, and
// then lookups fall back to a search.
engine::InstanceId manager = engine::noone;

std::set<engine::ObjectIndex>& owner_objects() {
    static std::set<engine::ObjectIndex> owners;
    return owners;
}

const char* const kCornerKeys[4] = {"wx1", "wy1", "wx2", "wy2"};

// Writes the window's state to its INI file; a file that cannot be written is reported.
void save_window_state(const obj_dbw_window& window, const std::string& filename) {
    // Any std::exception from serializing or writing is turned into a warning, so cleanup goes on.
    try {
        const std::string text = _serialize_debug_gui_window(window);
        engine::ini_open(filename);
        engine::ini_write_string("s", "s", text);
        engine::ini_close();
    } catch (const std::exception& error) {
        log_warning("Could not save the debug window state to \"" + filename + "\": " + error.what());
    }
}

}  // namespace

void register_debug_window_objects() {
    engine::object_register<obj_dbw_window>(engine::obj::obj_dbw_window);
    engine::object_register<obj_dbw_window_manager>(engine::obj::obj_dbw_window_manager);
}

std::shared_ptr<obj_dbw_window> create_window() {
    return engine::instance_create_depth_as<obj_dbw_window>(0, 0, 0, engine::obj::obj_dbw_window);
}

std::shared_ptr<obj_dbw_window_manager> get_window_manager() {
    // A manager is created only when none of its object exists yet.
    if (!engine::instance_exists(engine::obj::obj_dbw_window_manager)) {
        manager = engine::instance_create_depth(0, 0, 0, engine::obj::obj_dbw_window_manager);
    }
    if (auto found = engine::instance_get_as<obj_dbw_window_manager>(manager)) return found;
    return find_window_manager();
}

std::shared_ptr<obj_dbw_window_manager> find_window_manager() {
    if (auto found = engine::instance_get_as<obj_dbw_window_manager>(manager)) return found;
    // When the kept id does not resolve, this takes the first instance of the manager's object.
    const engine::InstanceId first = engine::instance_find(engine::obj::obj_dbw_window_manager, 0);
    return engine::instance_get_as<obj_dbw_window_manager>(first);
}

void activate_debug_gui_window(engine::InstanceId window) { get_window_manager()->_activate_window(window); }

std::string _serialize_debug_gui_window(const obj_dbw_window& window) {
    engine::RValue record = engine::RValue::record();
    engine::Struct& fields = record.struct_value();
    // The corner keys match kCornerKeys, which the loader reads back.
    fields.set("wx1", window.window_bbox.x1);
    fields.set("wy1", window.window_bbox.y1);
    fields.set("wx2", window.window_bbox.x2);
    fields.set("wy2", window.window_bbox.y2);
    // Missing properties are stored as an empty record, so the saved field always holds a struct.
    fields.set("serialized_properties", window.serialized_properties ? engine::RValue(window.serialized_properties)
                                                                     : engine::RValue::record());
    return engine::base64_encode(engine::json_stringify(record));
}

// The text comes from a file on disk, so it is checked before anything is applied: the corners must be finite
// numbers, and either all stored corners apply or none does.
bool _deserialize_debug_gui_window(obj_dbw_window& window, std::string_view text) {
    engine::RValue parsed;
    try {
        // Broken base64 or JSON ends the load with false before the window is touched.
        parsed = engine::json_parse(engine::base64_decode(text));
    } catch (const engine::PlatformError&) {
        return false;
    }
    if (!parsed.is_struct()) return false;
    const engine::Struct& saved = parsed.struct_value();
    double* corners[4] = {&window.window_bbox.x1, &window.window_bbox.y1, &window.window_bbox.x2,
                          &window.window_bbox.y2};
    double values[4] = {};
    bool present[4] = {};
    for (int i = 0; i < 4; ++i) {
        const engine::RValue* value = saved.find(kCornerKeys[i]);
        if (!value) continue;
        // Any present corner that is not a number, or is infinite or NaN, rejects the whole text
        // before any corner is written. Saved wx1 = 10 with wy1 = "a" returns false and wx1 keeps
        // its old value.
        if (!(value->is_real() || value->is_int64()) || !std::isfinite(value->to_real())) return false;
        values[i] = value->to_real();
        present[i] = true;
    }
    for (int i = 0; i < 4; ++i)
        if (present[i]) *corners[i] = values[i];
    const engine::RValue properties = saved.get("serialized_properties");
    // A saved properties struct is shared as parsed. Anything else becomes a fresh empty struct.
    window.serialized_properties =
        properties.is_struct() ? properties.struct_ref() : std::make_shared<engine::Struct>();
    return true;
}

void load_and_save_debug_window_state_in_file(obj_dbw_window& window, const engine::Instance& owner,
                                              const std::string& filename) {
    std::string text;
    try {
        engine::ini_open(filename);
        // A missing file or key gives an empty text, which counts as no saved state rather than an
        // error.
        text = engine::ini_read_string("s", "s", "");
        engine::ini_close();
    } catch (const std::exception& error) {
        log_warning("Could not read the debug window state \"" + filename + "\": " + error.what());
    }
    if (!text.empty() && !_deserialize_debug_gui_window(window, text)) {
        log_warning("The saved debug window state in \"" + filename +
                    "\" is not valid; the window keeps its own frame and properties.");
    }

    const std::string owner_object_name = engine::object_get_name(owner.object_index());
    std::vector<std::string>& open = get_window_manager()->window_state.open_windows;
    // The owner's name is added only once, however many times its window is loaded.
    if (!window_array_contains(open, owner_object_name)) open.push_back(owner_object_name);

    // The listener holds only a weak reference, so it does not keep the window alive. The state is
    // written only while the window can still be locked.
    const std::weak_ptr<obj_dbw_window> held =
        std::static_pointer_cast<obj_dbw_window>(window.shared_from_this());
    // The file name and owner name travel in this record, which the listener receives as self.
    engine::RValue registration = engine::RValue::record();
    registration.struct_value().set("filename", filename);
    registration.struct_value().set("owner_object_name", owner_object_name);
    window.cleanup_event.listen(engine::make_method(
        [held](const engine::RValue& self, std::span<const engine::RValue>) -> engine::RValue {
            const engine::Struct& record = self.struct_value();
            const std::string file = record.get("filename").string_value();
            const std::string name = record.get("owner_object_name").string_value();
            if (auto w = held.lock()) save_window_state(*w, file);
            // A window open when the program ends stays on the list, so that it opens again at the next start
            // whichever of the window and the manager is cleaned up first.
            if (engine::game_end_requested()) return {};
            // This uses find_window_manager, not get_window_manager, so cleanup never creates a
            // new manager just to edit its list.
            if (auto m = find_window_manager()) window_array_remove_all(m->window_state.open_windows, name);
            return {};
        },
        registration, "debug_window_save_on_cleanup"));
}

void register_debug_window_owner(engine::ObjectIndex object) { owner_objects().insert(object); }

// This reports true only for objects passed to register_debug_window_owner.
bool is_debug_window_owner(engine::ObjectIndex object) { return owner_objects().count(object) > 0; }

}  // namespace qm
