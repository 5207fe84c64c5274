/*
 * Reads and writes the developer's settings record field by field, each step expanded from
 * QM_DEBUG_SETTINGS_FIELDS, so a field added to that list is written, loaded and saved with no
 * other change. load_active_debug_settings fills the shared Debugs from the file or the defaults
 * and ties the terminal's visibility to its show_log toggle. save_active_debug_settings writes
 * Debugs back to the same file.
 */
#include "startup/debug_settings.h"

#include "engine/files.h"
#include "startup/startup_services.h"
#include "util/file_helpers.h"
#include "util/terminal.h"

namespace qm {

using engine::RValue;

std::shared_ptr<DebugSettings> Debugs;

namespace {

// A toggle read with the platform's boolean conversion; nullopt when the value has none (an array, or a text
// that is neither a number nor "true"/"false").
std::optional<bool> to_toggle(const RValue& value) {
    try {
        return value.truthy();
    } catch (const engine::PlatformError&) {
        return std::nullopt;
    }
}

// A real bool is taken as it is; anything else goes through the platform's conversion, so a number
// or the text "true" still sets the switch. On failure the field keeps its default and false makes
// the caller warn.
bool read_field(const RValue& value, bool& field) {
    if (value.is_bool()) {
        field = value.bool_value();
        return true;
    }
    const std::optional<bool> toggle = to_toggle(value);
    if (toggle) field = *toggle;
    return toggle.has_value();
}

// No conversion for texts: a number given for "lang" is refused, and the default stays.
bool read_field(const RValue& value, std::string& field) {
    if (!value.is_string()) return false;
    field = value.string_value();
    return true;
}

// Overloads chosen by the member's type, so the to_value macro needs no type of its own.
RValue field_value(bool field) { return RValue(field); }
RValue field_value(const std::string& field) { return RValue(field); }

}  // namespace

RValue DebugSettings::to_value() const {
    RValue record = RValue::record("DebugSettings");
#define QM_DEBUG_SETTING_TO_VALUE(name, type, value) record.struct_value().set(#name, field_value(name));
    QM_DEBUG_SETTINGS_FIELDS(QM_DEBUG_SETTING_TO_VALUE)
#undef QM_DEBUG_SETTING_TO_VALUE
    return record;
}

std::optional<DebugSettings> load_debug_settings_from_file(std::string_view filename) {
    // A missing file is no problem: nullopt without a warning, and the caller uses the defaults.
    if (!engine::file_exists(filename)) return std::nullopt;
    const RValue value = file_read_json(filename);
    if (!value.is_struct()) {
        startup_log_warning("Debug settings file \"" + std::string(filename) +
                            "\" does not hold a JSON object; the default debug settings are used instead.");
        return std::nullopt;
    }
    const engine::Struct& file = value.struct_value();
    DebugSettings settings;
// Keys the file lacks keep their defaults and keys not in the list are ignored; read_field writes
// only on success, so a refused value leaves the default in place.
#define QM_DEBUG_SETTING_READ(name, type, value)                                                              \
    if (const RValue* found = file.find(#name); found && !read_field(*found, settings.name))                  \
        startup_log_warning("Debug settings file \"" + std::string(filename) + "\": the value of \"" #name      \
                            "\" is of an unexpected type \"" + std::string(found->type_name()) +                \
                            "\"; its default is used instead.");
    QM_DEBUG_SETTINGS_FIELDS(QM_DEBUG_SETTING_READ)
#undef QM_DEBUG_SETTING_READ
    return settings;
}

bool save_debug_settings_to_file(const DebugSettings& settings, std::string_view filename) {
    return file_write_json(filename, settings.to_value());
}

void load_active_debug_settings() {
    std::optional<DebugSettings> loaded = load_debug_settings_from_file(kDebugSettingsFile);
    // From here on Debugs is never null, even when the file could not be used.
    Debugs = std::make_shared<DebugSettings>(loaded ? std::move(*loaded) : DebugSettings{});
    // The on-screen terminal shows exactly while the toggle is on, as the debug menu changes it.
    terminal_show_log = [] { return !Debugs || Debugs->show_log; };
}

void save_active_debug_settings() {
    // Before any load there is nothing to save, and no warning is given.
    if (!Debugs) return;
    if (!save_debug_settings_to_file(*Debugs, kDebugSettingsFile))
        startup_log_warning("Failed to save the debug settings to \"" + std::string(kDebugSettingsFile) + "\".");
}

}  // namespace qm
