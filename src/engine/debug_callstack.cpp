/*
 * Returns the names of the script call stack's frames as an array, or a single "(top level)" entry
 * when no frame is active.
 */
#include "engine/callstack.h"
#include "engine/rvalue.h"

namespace engine {

RValue debug_get_callstack() {
    Array frames;
    for (const std::string& name : callstack_frames()) frames.emplace_back(name);
    if (frames.empty()) frames.emplace_back("(top level)");
    return RValue::array(std::move(frames));
}

}  // namespace engine
