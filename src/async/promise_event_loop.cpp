/*
 * Runs queued promise executors during the loop instance's Step. promise_event_loop_enqueue finds
 * or creates the loop instance and appends to its queue. on_step drains only what was queued when
 * it starts, and Clean Up discards the rest.
 */
#include "async/promise_event_loop.h"

#include "engine/instance_registry.h"
#include "engine/object_table.h"

namespace qm {

void obj_ko_promise_event_loop::on_step() {
    Instance::on_step();
    // Only the promises queued before this Step: those made while it runs wait for the next one.
    std::size_t n = queue.size();
    while (n-- > 0 && !queue.empty()) {
        // Moved out and popped before running, so an executor that enqueues new promises only
        // grows the queue behind the counted ones.
        PromiseRef promise = std::move(queue.front());
        queue.pop_front();
        promise->_execute();
    }
}

void obj_ko_promise_event_loop::on_clean_up() {
    Instance::on_clean_up();
    queue.clear();
}

engine::InstanceId get_promise_event_loop() {
    constexpr engine::ObjectIndex object = engine::obj::obj_ko_promise_event_loop;
    if (!engine::instance_exists(object)) {
        // Registers the loop class on first use, when the object index has no factory yet.
        if (!engine::object_info(object).factory) engine::object_register<obj_ko_promise_event_loop>(object);
        engine::instance_create_depth(0, 0, 0, object);
    }
    return engine::instance_find(object, 0);
}

void promise_event_loop_enqueue(const PromiseRef& promise) {
    auto loop = engine::instance_get_as<obj_ko_promise_event_loop>(get_promise_event_loop());
    if (!loop) throw std::logic_error("the promise event loop object is not the loop class");
    loop->enqueue(promise);
}

}  // namespace qm
