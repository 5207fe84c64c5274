#include "engine/callstack.h"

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

}  // namespace

CallScope::CallScope(std::string_view name) { stack().push_back(Entry{std::string(name)}); }

CallScope::CallScope(int object_index, const char* event) { stack().push_back(Entry{{}, object_index, event}); }

CallScope::~CallScope() { stack().pop_back(); }

std::vector<std::string> callstack_frames() {
    std::vector<std::string> frames;
    for (auto it = stack().rbegin(); it != stack().rend(); ++it) {
        if (it->event) {
            std::string object = object_exists(it->object) ? object_get_name(it->object) : "object";
            frames.push_back(object + ": " + it->event);
        } else {
            frames.push_back(it->name);
        }
    }
    return frames;
}

}  // namespace engine
