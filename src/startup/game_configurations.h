// The typed configuration. Its fields come from the one list in game_configurations_fields.h; the field table
// below gives, for each field in order, its name and kind and a reference to its member, and drives loading,
// checking and the overlay of a custom file.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/rvalue.h"
#include "startup/config_expression.h"
#include "startup/game_configurations_fields.h"

namespace qm {

enum class ConfigKind { String, Array, Number, Bool, Method };

// The kind's name as it is written in the schema and in messages: "string", "array", "number", "bool",
// "method" (the first four are the names `typeof` gives).
std::string_view config_kind_name(ConfigKind kind);

namespace config_detail {
template <ConfigKind K> struct member_type;
template <> struct member_type<ConfigKind::String> { using type = std::string; };
template <> struct member_type<ConfigKind::Array> { using type = engine::RValue; };
template <> struct member_type<ConfigKind::Number> { using type = double; };
template <> struct member_type<ConfigKind::Bool> { using type = bool; };
template <> struct member_type<ConfigKind::Method> { using type = ConfigExpression; };
}  // namespace config_detail

#define QM_CONFIG_COUNT_ONE(name, kind) +1
inline constexpr std::size_t kConfigFieldCount = 0 QM_CONFIG_FIELDS(QM_CONFIG_COUNT_ONE);
#undef QM_CONFIG_COUNT_ONE

struct GameConfigurations {
#define QM_CONFIG_MEMBER(name, kind) config_detail::member_type<ConfigKind::kind>::type name{};
    QM_CONFIG_FIELDS(QM_CONFIG_MEMBER)
#undef QM_CONFIG_MEMBER

    // Which fields hold a value read from a file; a custom file's record leaves the others unset.
    std::bitset<kConfigFieldCount> defined;

    bool is_defined(std::string_view name) const;
};

// A reference to one member of a record, of the member's own type.
using ConfigFieldRef = std::variant<std::string*, engine::RValue*, double*, bool*, ConfigExpression*>;

struct ConfigField {
    std::string_view name;
    ConfigKind kind;
};

// Every field in declaration order.
const std::array<ConfigField, kConfigFieldCount>& config_fields();
// The index of a field by its exact name; nullopt for a name that is no field.
std::optional<std::size_t> config_field_index(std::string_view name);
// The member of `record` that field `index` names.
ConfigFieldRef config_field_ref(GameConfigurations& record, std::size_t index);

// Copies every field that `overlay` defines into `base` (and marks it defined there).
void config_apply_overlay(GameConfigurations& base, const GameConfigurations& overlay);

// The schema as a record of kind names, field by field: "number" for `trial_time`, "method" for `trial_score`.
engine::RValue game_configurations_schema();

// No configuration until the first successful load; then the one in force for the rest of the run.
extern std::shared_ptr<const GameConfigurations> Configs;

// Sets Configs to none. Start-up calls it once; a second call is reported and goes on.
void initialize_configs();

}  // namespace qm
