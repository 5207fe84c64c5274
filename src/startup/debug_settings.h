// The developer's switches and remembered answers, kept from run to run in "debug/debug_settings.json" in the
// per-user data area. Reading is lenient: a missing file gives the defaults; a damaged file or a value of the
// wrong kind is reported and the default takes its place.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/rvalue.h"

namespace qm {

inline constexpr std::string_view kDebugSettingsFile = "debug/debug_settings.json";

// The fields, each declared once: name, C++ type, default.
#define QM_DEBUG_SETTINGS_FIELDS(X)         \
    X(show_pathfinding, bool, true)         \
    X(show_sight_ranges, bool, true)        \
    X(show_exploration_ranges, bool, true)  \
    X(show_attack_ranges, bool, true)       \
    X(show_player_actions, bool, true)      \
    X(show_human_actions, bool, true)       \
    X(show_ids, bool, true)                 \
    X(show_energies, bool, true)            \
    X(show_log, bool, true)                 \
    X(show_trait_data, bool, true)          \
    X(custom_config, std::string, "")       \
    X(lang, std::string, "en")              \
    X(dev_session_user_id, std::string, "test_user")

struct DebugSettings {
#define QM_DEBUG_SETTING_MEMBER(name, type, value) type name = value;
    QM_DEBUG_SETTINGS_FIELDS(QM_DEBUG_SETTING_MEMBER)
#undef QM_DEBUG_SETTING_MEMBER

    // The record as a struct value with all 13 fields, in order.
    engine::RValue to_value() const;
};

// The settings read from the file, or nullopt when there is no usable file (missing, not JSON, not an object).
// A file that exists but cannot be used, and each field whose value is ignored, is reported as a warning.
std::optional<DebugSettings> load_debug_settings_from_file(std::string_view filename);
// Writes all fields as compact JSON; false when the write failed.
bool save_debug_settings_to_file(const DebugSettings& settings, std::string_view filename);

// The settings of this run; start-up loads them once, and whoever changes a field saves them at once.
extern std::shared_ptr<DebugSettings> Debugs;

void load_active_debug_settings();
// Saves Debugs; a failed save is reported as a warning and the record in memory keeps the change.
void save_active_debug_settings();

}  // namespace qm
