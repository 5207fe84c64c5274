/*
 * Implements the field table over QM_CONFIG_FIELDS: names and kinds in list order, lookup by name,
 * a typed pointer to a record's member by index, and the overlay copy built on these. An index is
 * a position in that one list, so config_fields, config_field_ref and the defined bitset agree
 * because all three expand the same list.
 */
#include "startup/game_configurations.h"

#include "startup/run_once.h"

namespace qm {

std::shared_ptr<const GameConfigurations> Configs;

std::string_view config_kind_name(ConfigKind kind) {
    switch (kind) {
    case ConfigKind::String: return "string";
    case ConfigKind::Array: return "array";
    case ConfigKind::Number: return "number";
    case ConfigKind::Bool: return "bool";
    case ConfigKind::Method: return "method";
    }
    // Reached only by a value outside the five enumerators.
    return "undefined";
}

const std::array<ConfigField, kConfigFieldCount>& config_fields() {
#define QM_CONFIG_ENTRY(name, kind) ConfigField{#name, ConfigKind::kind},
    // Built on the first call; entry i is the i-th field of the list.
    static const std::array<ConfigField, kConfigFieldCount> fields{{QM_CONFIG_FIELDS(QM_CONFIG_ENTRY)}};
#undef QM_CONFIG_ENTRY
    return fields;
}

std::optional<std::size_t> config_field_index(std::string_view name) {
    const auto& fields = config_fields();
    // A linear scan with exact, case-sensitive comparison; the first match wins.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name) return i;
    return std::nullopt;
}

ConfigFieldRef config_field_ref(GameConfigurations& record, std::size_t index) {
    std::size_t i = 0;
// Each expansion counts one field, so the i-th returns its member: index 0 gives the first field's
// member, and an index of kConfigFieldCount or more falls through to the throw.
#define QM_CONFIG_CASE(name, kind) \
    if (i++ == index) return ConfigFieldRef(&record.name);
    QM_CONFIG_FIELDS(QM_CONFIG_CASE)
#undef QM_CONFIG_CASE
    throw std::out_of_range("configuration field index out of range");
}

bool GameConfigurations::is_defined(std::string_view name) const {
    const auto index = config_field_index(name);
    // A name that is no field gives false, not an error.
    return index && defined.test(*index);
}

void config_apply_overlay(GameConfigurations& base, const GameConfigurations& overlay) {
    auto& source = const_cast<GameConfigurations&>(overlay);  // read only; the ref type is shared with writers
    for (std::size_t i = 0; i < kConfigFieldCount; ++i) {
        if (!overlay.defined.test(i)) continue;
        // Both references come from the same index, so the overlay's alternative has the target's
        // type T and std::get cannot fail.
        std::visit(
            [&](auto* target) {
                using T = std::remove_pointer_t<decltype(target)>;
                *target = *std::get<T*>(config_field_ref(source, i));
            },
            config_field_ref(base, i));
        // Marked so that later overlays and checks treat the field as given.
        base.defined.set(i);
    }
}

engine::RValue game_configurations_schema() {
    engine::RValue schema = engine::RValue::record("GameConfigurations");
    for (const ConfigField& field : config_fields())
        schema.struct_value().set(field.name, engine::RValue(config_kind_name(field.kind)));
    return schema;
}

void initialize_configs() {
    static bool called = false;
    run_once_guard(called);
    // Null until a load succeeds.
    Configs.reset();
}

}  // namespace qm
