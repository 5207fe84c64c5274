// Promise-returning waits: a number of ticks of a trial, a condition, a later Step, a change of room. Each makes
// one small waiter instance that calls the promise's fulfil function from its tick handler or Step and then
// destroys itself. The promises are fulfilled with undefined and never rejected; a tick wait whose trial or
// instance goes first stays pending for ever.
#pragma once

#include <functional>
#include <memory>

#include "async/promise.h"
#include "engine/instance.h"

namespace qm {

class obj_trial;

// Fulfilled during the tick pass numbered max(1, ceil(num_ticks)) from the first pass that begins after the call,
// at the handler's place in the registration order. `instance` keeps the wait alive.
PromiseRef wait_ticks(const std::shared_ptr<obj_trial>& trial, engine::InstanceId instance, double num_ticks);
// Fulfilled at the first Step of the waiter (never within the call) in which the condition holds.
PromiseRef wait_condition(std::function<bool()> condition);
// Fulfilled in the first Step of the waiter that runs at least one clock millisecond after the call.
PromiseRef wait_one_step();
// Goes to the room (restarts it when it is the current one); fulfilled in the goer's first Step in the new room.
PromiseRef room_goto_or_restart(int room);

class obj_tick_waiter : public engine::Instance {
public:
    std::shared_ptr<obj_trial> trial;
    engine::InstanceId instance = engine::noone;
    double ticks = 0;
    std::function<void()> callback;
    bool callback_done = false;

    void initialize(std::shared_ptr<obj_trial> trial, engine::InstanceId instance, double ticks,
                    std::function<void()> callback);
    void on_step() override;
};

class obj_condition_waiter : public engine::Instance {
public:
    std::function<bool()> condition;
    std::function<void()> callback;
    void on_step() override;
};

class obj_room_goer : public engine::Instance {
public:
    std::function<void()> callback;
    bool room_start_event_called = false;
    int64_t current_time_at_create = 0;
    void on_create() override;
    void on_room_start() override;
    void on_step() override;
};

class obj_step_waiter : public engine::Instance {
public:
    std::function<void()> callback;
    int64_t current_time_at_create = 0;
    void on_create() override;
    void on_step() override;
};

// Registers the four waiter classes (the room goer persistent, so that it survives the change it starts).
void register_waiter_objects();

}  // namespace qm
