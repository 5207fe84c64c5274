// A multicast event: handlers listen for every occurrence or for the next one only, and `invoke` calls them all
// with the same 16 arguments (missing ones undefined). Handlers are compared by identity: `listen` and `once`
// return the handle they stored, which `remove_listener` and `has_listener` take.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "async/promise.h"
#include "engine/rvalue.h"

namespace qm {

inline constexpr std::size_t kEventArgumentCount = 16;
using EventArgs = std::array<engine::RValue, kEventArgumentCount>;
using EventFunction = std::function<void(const EventArgs& args)>;
using EventHandler = std::shared_ptr<const EventFunction>;

class Event {
public:
    // Appends the handler (a handler listed twice is called twice); returns it.
    EventHandler listen(EventHandler handler);
    EventHandler listen(EventFunction function) { return listen(std::make_shared<const EventFunction>(std::move(function))); }
    // Removes the first entry of this handler from the every-occurrence list; false when it is not there.
    bool remove_listener(const EventHandler& handler);
    // Empties both lists.
    void clear();
    bool has_listener(const EventHandler& handler) const;
    // For the next invoke only.
    EventHandler once(EventHandler handler);
    EventHandler once(EventFunction function) { return once(std::make_shared<const EventFunction>(std::move(function))); }
    // A promise fulfilled with the first argument of the next invoke.
    PromiseRef once_promise();
    bool has_listeners() const { return !handlers.empty() || !once_handlers.empty(); }

    // Calls every handler, then every once-handler, in the order they were added, with up to 16 arguments.
    template <class... Args>
    void invoke(Args&&... args) {
        static_assert(sizeof...(Args) <= kEventArgumentCount, "an event passes at most 16 arguments");
        invoke_with(EventArgs{event_arg(std::forward<Args>(args))...});
    }
    void invoke_with(const EventArgs& args);

    const std::vector<EventHandler>& get_handlers() const { return handlers; }
    const std::vector<EventHandler>& get_once_handlers() const { return once_handlers; }

private:
    // Whole numbers other than int (instance ids) pass as reals, as the platform's numbers are.
    template <class T>
    static engine::RValue event_arg(T&& value) {
        using D = std::decay_t<T>;
        if constexpr (std::is_integral_v<D> && !std::is_same_v<D, bool> && !std::is_same_v<D, int>)
            return engine::RValue(static_cast<double>(value));
        else
            return engine::RValue(std::forward<T>(value));
    }

    std::vector<EventHandler> handlers;
    std::vector<EventHandler> once_handlers;
};

}  // namespace qm
