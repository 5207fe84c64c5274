// The root of everything that lives in a trial's world (creatures and food): a fixed per-instance hash that
// presentation uses as the phase of periodic motions, and a constant drawing offset. Entities are not drawn in
// auto-runs.
#pragma once

#include <cstdint>

#include "engine/instance.h"

namespace qm {

class obj_entity : public engine::Instance {
public:
    int64_t id_hash = 0;
    double fixed_draw_offset_x = 0;
    double fixed_draw_offset_y = 0;

    void on_create() override;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
    bool write_field(std::string_view name, const engine::RValue& value) override;
    void field_names(std::vector<std::string>& names) const override;
};

}  // namespace qm
