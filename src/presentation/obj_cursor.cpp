/*
 * Holds one cursor request per frame on a single cursor object; its End Step applies the request
 * once and clears it, so a request not repeated falls back to the default cursor on the next
 * frame.
 */
#include "presentation/obj_cursor.h"

#include "engine/input/cursor.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"

namespace qm {

void cursor_set(int cursor) {
    std::shared_ptr<obj_cursor> holder;
    for (const auto& inst : engine::instances_of(engine::obj::obj_cursor))
        if ((holder = std::dynamic_pointer_cast<obj_cursor>(inst))) break;
    // Made on the first call only; later calls reuse the first instance found.
    if (!holder) holder = engine::instance_create_depth_as<obj_cursor>(0, 0, 0, engine::obj::obj_cursor);
    holder->cursor = cursor;
}

void obj_cursor::on_create() { cursor.reset(); }

void obj_cursor::on_end_step() {
    if (cursor) {
        engine::window_set_cursor(*cursor);
        cursor.reset();
    } else {
        engine::window_set_cursor(engine::cr_default);
    }
}

}  // namespace qm
