#include "trial/ticker.h"

#include <utility>

#include "engine/instance_registry.h"

namespace qm {

void Ticker::on_tick(engine::InstanceId instance, Callback callback) {
    handlers.push_back(
        {instance, engine::instance_get(instance), std::make_shared<const Callback>(std::move(callback))});
}

void Ticker::on_tick(const engine::Instance& instance, Callback callback) {
    on_tick(instance.id(), std::move(callback));
}

void Ticker::tick() {
    Rng* generator = rng ? &*rng : nullptr;
    // n is read once: handlers added during this pass wait for the next one. A removal lowers both i and n, so the
    // pass still ends at the handler it would have ended at.
    std::size_t n = handlers.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TickHandler& handler = handlers[i];
        if (!handler.owner || !handler.owner->exists()) {
            handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
            --n;
            continue;
        }
        // Held here: the callback may add handlers, which can move the list's elements.
        const std::shared_ptr<const Callback> callback = handler.callback;
        (*callback)(spent_ticks, generator);
        // A callback that emptied the list (its trial was cleaned up) leaves nothing more to run.
        if (n > handlers.size()) n = handlers.size();
    }
    spent_ticks += 1;
}

}  // namespace qm
