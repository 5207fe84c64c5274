#include "debug/window_event.h"

#include <array>

namespace qm {

namespace {

// Calls the first `count` entries of the list as they stand when each is reached. An entry is copied before
// the call, so a handler that changes the list cannot pull the callable from under itself; positions that a
// removal has pushed past the end are skipped.
void call_entries(const std::vector<engine::RValue>& list, std::size_t count,
                  const std::array<engine::RValue, window_Event::kArgumentCount>& args) {
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        const engine::RValue handler = list[i];
        handler.call(args);
    }
}

}  // namespace

engine::RValue window_Event::listen(const engine::RValue& handler) {
    handlers.push_back(handler);
    return handler;
}

bool window_Event::remove_listener(const engine::RValue& handler) {
    for (auto it = handlers.begin(); it != handlers.end(); ++it) {
        if (engine::values_equal(*it, handler)) {
            handlers.erase(it);
            return true;
        }
    }
    return false;
}

void window_Event::clear() {
    handlers.clear();
    once_handlers.clear();
}

engine::RValue window_Event::once(const engine::RValue& handler) {
    once_handlers.push_back(handler);
    return handler;
}

bool window_Event::has_listeners() const { return !handlers.empty() || !once_handlers.empty(); }

void window_Event::invoke(std::span<const engine::RValue> args) {
    std::array<engine::RValue, kArgumentCount> padded;
    for (std::size_t i = 0; i < args.size() && i < kArgumentCount; ++i) padded[i] = args[i];
    call_entries(handlers, handlers.size(), padded);
    const std::size_t once_count = once_handlers.size();
    if (once_count == 0) return;
    call_entries(once_handlers, once_count, padded);
    once_handlers.clear();
}

void window_Event::invoke(std::initializer_list<engine::RValue> args) {
    invoke(std::span<const engine::RValue>(args.begin(), args.size()));
}

}  // namespace qm
