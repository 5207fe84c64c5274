// The per-tick handler registry of one trial. Every instance that acts in the world registers its handlers here
// (in its Create handler); one `tick` call runs one simulation tick: every handler once, in registration order,
// with the tick number and the ticker's own generator. The handlers of instances that no longer exist are dropped
// in the same pass, without being called.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/instance.h"
#include "random/rng.h"

namespace qm {

class Ticker {
public:
    // Called with the number of ticks completed before this one and the ticker's generator (nullptr before
    // `initialize`).
    using Callback = std::function<void(double tick, Rng* rng)>;

    struct TickHandler {
        engine::InstanceId instance = engine::noone;
        // Held so that the existence test is one read; a destroyed instance is released when its handler goes.
        std::shared_ptr<engine::Instance> owner;
        // Shared so that a running callback stays valid while handlers are added to the list.
        std::shared_ptr<const Callback> callback;
    };

    // The ticker's generator; empty until `initialize`.
    std::optional<Rng> rng;
    std::vector<TickHandler> handlers;
    // Completed ticks, raised by exactly one at the end of every `tick`.
    double spent_ticks = 0;

    // A new generator from the seed, replacing any earlier one.
    void initialize(double seed) { rng.emplace(seed); }
    // Appends a handler owned by `instance`; it lives as long as that instance exists. Duplicates are allowed,
    // and a handler added during a tick first runs in the next one.
    void on_tick(engine::InstanceId instance, Callback callback);
    void on_tick(const engine::Instance& instance, Callback callback);
    // Runs one tick. An error raised by a handler leaves at once (spent_ticks is then not raised).
    void tick();
    // Empty the handler list; the generator and spent_ticks keep their values.
    void reset() { handlers.clear(); }
    void free() { handlers.clear(); }
};

}  // namespace qm
