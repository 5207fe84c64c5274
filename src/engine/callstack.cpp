/*
 * Keeps a process-wide stack of scope entries that CallScope pushes and pops. Each scope remembers
 * how many exceptions were in flight when it was entered. If more are in flight when it is
 * destroyed, an error is unwinding through it, and the first such scope copies the whole stack
 * before popping itself.
 */
#include "engine/callstack.h"

#include <exception>

#include "engine/object_table.h"

namespace engine {
namespace {

struct Entry {
    std::string name;
    int object = -1;
    const char* event = nullptr;
};

std::vector<Entry>& stack() {
    static std::vector<Entry> s;
    return s;
}

std::vector<std::string> g_error_stack;
bool g_error_captured = false;

void note_entry() {
    // Entering a scope while nothing is unwinding clears the capture flag, so the next error is
    // captured afresh.
    if (std::uncaught_exceptions() == 0) g_error_captured = false;
}

}  // namespace

CallScope::CallScope(std::string_view name) : uncaught_(std::uncaught_exceptions()) {
    note_entry();
    stack().push_back(Entry{std::string(name)});
}

CallScope::CallScope(int object_index, const char* event) : uncaught_(std::uncaught_exceptions()) {
    note_entry();
    stack().push_back(Entry{{}, object_index, event});
}

CallScope::~CallScope() {
    // The innermost scope an error unwinds keeps the whole stack for the report.
    if (std::uncaught_exceptions() > uncaught_ && !g_error_captured) {
        g_error_stack = callstack_frames();
        g_error_captured = true;
    }
    stack().pop_back();
}

std::vector<std::string> callstack_at_last_error() { return g_error_stack; }

std::vector<std::string> callstack_frames() {
    std::vector<std::string> frames;
    for (auto it = stack().rbegin(); it != stack().rend(); ++it) {
        if (it->event) {
            // A handler whose object no longer exists is still listed, as "object".
            std::string object = object_exists(it->object) ? object_get_name(it->object) : "object";
            frames.push_back(object + ": " + it->event);
        } else {
            frames.push_back(it->name);
        }
    }
    return frames;
}

}  // namespace engine
