#include "async/event.h"

#include <algorithm>
#include <iterator>

namespace qm {

EventHandler Event::listen(EventHandler handler) {
    handlers.push_back(handler);
    return handler;
}

bool Event::remove_listener(const EventHandler& handler) {
    auto it = std::find(handlers.begin(), handlers.end(), handler);
    if (it == handlers.end()) return false;
    handlers.erase(it);
    return true;
}

void Event::clear() {
    handlers.clear();
    once_handlers.clear();
}

bool Event::has_listener(const EventHandler& handler) const {
    return std::find(handlers.begin(), handlers.end(), handler) != handlers.end() ||
           std::find(once_handlers.begin(), once_handlers.end(), handler) != once_handlers.end();
}

EventHandler Event::once(EventHandler handler) {
    once_handlers.push_back(handler);
    return handler;
}

PromiseRef Event::once_promise() {
    // Subscribed here rather than from the executor: with delayed execution the executor runs a Step later, when
    // the event may be gone, and the occurrence in between would be missed.
    PromiseRef promise = Promise::create();
    once([resolve = promise->fulfill_function()](const EventArgs& args) { resolve(args[0]); });
    return promise;
}

void Event::invoke_with(const EventArgs& args) {
    const std::size_t n = handlers.size();
    const std::size_t m = once_handlers.size();
    if (n == 0 && m == 0) return;
    // Handlers added during this invoke wait for the next one; a handler removed meanwhile ends the walk at the
    // list's end instead of reading past it.
    for (std::size_t i = 0; i < n && i < handlers.size(); ++i) {
        const EventHandler handler = handlers[i];  // kept alive even if the handler removes itself
        (*handler)(args);
    }
    // The once-handlers of this invoke leave the list before they are called: one added while they run waits
    // for the next invoke, and one that has run is never called again, even when a later one throws.
    const std::size_t taken = std::min(m, once_handlers.size());
    std::vector<EventHandler> batch(once_handlers.begin(), once_handlers.begin() + static_cast<std::ptrdiff_t>(taken));
    once_handlers.erase(once_handlers.begin(), once_handlers.begin() + static_cast<std::ptrdiff_t>(taken));
    for (std::size_t i = 0; i < batch.size(); ++i) {
        try {
            (*batch[i])(args);
        } catch (...) {
            // The ones not called yet stay first in line for the next invoke.
            once_handlers.insert(once_handlers.begin(), std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(i + 1)),
                                 std::make_move_iterator(batch.end()));
            throw;
        }
    }
}

}  // namespace qm
