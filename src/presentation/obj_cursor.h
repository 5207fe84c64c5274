// The mouse cursor, decided once a frame: callers ask for a cursor with cursor_set during the Step phase, and
// the cursor object applies the frame's last request in its End Step, or the default cursor when nobody asked.
#pragma once

#include <optional>

#include "engine/instance.h"

namespace qm {

// Asks for the cursor of the current frame; makes the cursor object the first time.
void cursor_set(int cursor);

class obj_cursor : public engine::Instance {
public:
    std::optional<int> cursor;  // the frame's request, none since the last End Step

    void on_create() override;
    void on_end_step() override;
};

}  // namespace qm
