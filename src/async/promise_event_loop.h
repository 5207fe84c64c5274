// The promise event loop: with delayed execution on, new promises wait in the queue of one loop instance and
// run their executors on its next Step, so the code that made them can attach continuations first.
#pragma once

#include <deque>

#include "async/promise.h"
#include "engine/instance.h"

namespace qm {

class obj_ko_promise_event_loop : public engine::Instance {
public:
    void on_step() override;
    void on_clean_up() override;

    void enqueue(PromiseRef promise) { queue.push_back(std::move(promise)); }
    std::size_t queued() const { return queue.size(); }

private:
    // Promises waiting for their executor, oldest first. Cleared on Clean Up: those never run.
    std::deque<PromiseRef> queue;
};

// The loop instance, created at (0, 0), depth 0 when none exists; otherwise the first one.
engine::InstanceId get_promise_event_loop();
// Queues a promise on the loop instance (creating it when needed).
void promise_event_loop_enqueue(const PromiseRef& promise);

}  // namespace qm
