// The debug windows' multicast callback list. Handlers are callable values; every handler is called with exactly
// sixteen arguments (missing ones undefined). Regular handlers run first, in subscription order, then the
// one-time handlers, which are then forgotten.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "engine/rvalue.h"

namespace qm {

class window_Event {
public:
    static constexpr std::size_t kArgumentCount = 16;

    std::vector<engine::RValue> handlers;
    std::vector<engine::RValue> once_handlers;

    // Appends the handler (the same one may be subscribed several times) and returns it.
    engine::RValue listen(const engine::RValue& handler);
    // Removes the first regular entry equal to the handler; one-time entries are not searched.
    bool remove_listener(const engine::RValue& handler);
    void clear();
    engine::RValue once(const engine::RValue& handler);
    bool has_listeners() const;

    // Handlers subscribed while a pass runs join the next pass of their list, except that one-time handlers
    // subscribed by a regular handler run in this invoke. An error raised by a handler passes out at once.
    void invoke(std::span<const engine::RValue> args);
    void invoke(std::initializer_list<engine::RValue> args = {});
};

}  // namespace qm
