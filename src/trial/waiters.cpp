/*
 * Implements the waiter instances behind the promise-returning waits. Each wait function creates
 * its waiter at depth 0 inside the promise's executor and gives it a callback that fulfils the
 * promise with nothing. The engine's Step, or the trial's ticker for tick waits, then calls that
 * callback once and destroys the waiter. The tick waiter counts in the ticker handler, and its own
 * Step only removes it when the trial is gone. register_waiter_objects registers the four classes
 * under the object indexes the wait functions create them with.
 */
#include "trial/waiters.h"

#include <utility>

#include "engine/clock.h"
#include "engine/compare.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/room.h"
#include "trial/obj_trial.h"

namespace qm {

namespace {

template <class T>
std::shared_ptr<T> make_waiter(engine::ObjectIndex object) {
    return engine::instance_create_depth_as<T>(0, 0, 0, object);
}

std::function<void()> fulfil_with_nothing(const Resolver& resolve) {
    return [resolve] { resolve(); };
}

}  // namespace

void obj_tick_waiter::initialize(std::shared_ptr<obj_trial> trial_arg, engine::InstanceId instance_arg,
                                 double ticks_arg, std::function<void()> callback_arg) {
    trial = std::move(trial_arg);
    instance = instance_arg;
    ticks = ticks_arg;
    callback = std::move(callback_arg);
    // The fields are already stored, but with no trial the call raises before any tick handler is
    // registered.
    if (!trial) throw engine::PlatformError("wait_ticks: there is no trial to count the ticks.");
    // The handler holds the waiter, so its count stays readable after the waiter is destroyed; the handler lives
    // as long as the waited-on instance.
    auto self = std::static_pointer_cast<obj_tick_waiter>(shared_from_this());
    trial->ticker.on_tick(instance, [self](double, Rng*) {
        if (self->callback_done) return;
        self->ticks -= 1;
        // engine::le compares within the tolerance, so a count of 2.5 ends on the third tick (1.5,
        // 0.5, -0.5) and a count of 0 ends on the first.
        if (engine::le(self->ticks, 0)) {
            // Marking done and taking the callback out before calling it makes any later tick of
            // this handler do nothing, even if the callback itself causes more ticks.
            self->callback_done = true;
            std::function<void()> done = std::move(self->callback);
            self->callback = nullptr;
            done();
            engine::instance_destroy(*self);
        }
    });
}

void obj_tick_waiter::on_step() {
    // The Step does no counting; a waiter whose trial has gone is destroyed without calling back,
    // leaving its promise pending.
    if (!trial || !trial->exists()) engine::instance_destroy(*this);
}

void obj_condition_waiter::on_step() {
    // The condition is first tested in a Step, never at creation, and is tested again each Step
    // until it holds.
    if (condition && condition()) {
        if (callback) callback();
        engine::instance_destroy(*this);
    }
}

void obj_room_goer::on_create() { current_time_at_create = engine::current_time(); }
void obj_room_goer::on_room_start() { room_start_event_called = true; }
void obj_room_goer::on_step() {
    // Both must hold: the clock has moved on since creation and a room start has reached the goer,
    // which is persistent so that it sees the new room begin.
    if (engine::current_time() > current_time_at_create && room_start_event_called && callback) {
        // Destroyed first in effect for the frame: the continuation may start the next room change.
        std::function<void()> done = std::move(callback);
        callback = nullptr;
        done();
        engine::instance_destroy(*this);
    }
}

void obj_step_waiter::on_create() { current_time_at_create = engine::current_time(); }
void obj_step_waiter::on_step() {
    if (engine::current_time() > current_time_at_create) {
        if (callback) callback();
        engine::instance_destroy(*this);
    }
}

PromiseRef wait_ticks(const std::shared_ptr<obj_trial>& trial, engine::InstanceId instance, double num_ticks) {
    // The executor captures the arguments by reference, so it relies on running before wait_ticks
    // returns.
    return Promise::create([&](const Resolver& resolve, const Resolver&) {
        auto waiter = make_waiter<obj_tick_waiter>(engine::obj::obj_tick_waiter);
        waiter->initialize(trial, instance, num_ticks, fulfil_with_nothing(resolve));
    });
}

PromiseRef wait_condition(std::function<bool()> condition) {
    return Promise::create([&](const Resolver& resolve, const Resolver&) {
        auto waiter = make_waiter<obj_condition_waiter>(engine::obj::obj_condition_waiter);
        waiter->condition = std::move(condition);
        waiter->callback = fulfil_with_nothing(resolve);
    });
}

PromiseRef wait_one_step() {
    return Promise::create([](const Resolver& resolve, const Resolver&) {
        auto waiter = make_waiter<obj_step_waiter>(engine::obj::obj_step_waiter);
        waiter->callback = fulfil_with_nothing(resolve);
    });
}

PromiseRef room_goto_or_restart(int room) {
    return Promise::create([room](const Resolver& resolve, const Resolver&) {
        auto goer = make_waiter<obj_room_goer>(engine::obj::obj_room_goer);
        goer->callback = fulfil_with_nothing(resolve);
        // The goer exists before the change is requested, so the room start of the change it
        // triggers reaches it.
        if (engine::room_current() == room) engine::room_restart();
        else engine::room_goto(room);
    });
}

void register_waiter_objects() {
    engine::object_register<obj_tick_waiter>(engine::obj::obj_tick_waiter);
    engine::object_register<obj_condition_waiter>(engine::obj::obj_condition_waiter);
    engine::object_register<obj_room_goer>(engine::obj::obj_room_goer);
    engine::object_set_persistent(engine::obj::obj_room_goer, true);
    engine::object_register<obj_step_waiter>(engine::obj::obj_step_waiter);
}

}  // namespace qm
