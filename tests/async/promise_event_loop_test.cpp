/*
 * Checks promises with delayed execution on. Executors and continuations are queued on a promise
 * event-loop instance, made on first need, and run only when its step runs. Each test installs a
 * recording uncaught handler. TearDown turns delayed execution off and destroys the loop, so the
 * next test starts without one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "async/promise_event_loop.h"
#include "engine/frame_loop.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"

namespace {

using engine::RValue;
using qm::Promise;
using qm::PromiseRef;
using qm::PromiseState;
using qm::Resolver;

class PromiseEventLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A check runs first so rejections left over from an earlier test are not reported to this
        // test's handler.
        qm::promises_check_uncaught();
        qm::promises_set_uncaught_handler([this](const PromiseRef& p) { reported.push_back(p); });
        qm::promises_enable_delayed_execution(true);
    }
    void TearDown() override {
        qm::promises_enable_delayed_execution(false);
        qm::promises_set_uncaught_handler({});
        engine::instance_destroy(engine::obj::obj_ko_promise_event_loop);
    }
    // One loop Step.
    static void step() {
        // The loop is looked up on every call because tests destroy it and a new one takes its
        // place.
        auto loop = engine::instance_get_as<qm::obj_ko_promise_event_loop>(qm::get_promise_event_loop());
        loop->on_step();
    }
    std::vector<PromiseRef> reported;
};

TEST_F(PromiseEventLoopTest, ExecutorsRunOnTheNextStepInOrder) {
    // No loop exists until the first promise needs one.
    EXPECT_FALSE(engine::instance_exists(engine::obj::obj_ko_promise_event_loop));
    std::vector<std::string> order;
    PromiseRef first = Promise::create([&](const Resolver& res, const Resolver&) {
        order.push_back("first");
        res(1);
    });
    EXPECT_TRUE(engine::instance_exists(engine::obj::obj_ko_promise_event_loop));
    const engine::InstanceId loop = qm::get_promise_event_loop();
    PromiseRef second = Promise::create([&](const Resolver& res, const Resolver&) {
        order.push_back("second");
        // Made during the Step: waits for the one after.
        Promise::create([&](const Resolver&, const Resolver&) { order.push_back("nested"); });
        res(2);
    });
    EXPECT_EQ(qm::get_promise_event_loop(), loop);  // reused
    auto instance = engine::instance_get(loop);
    // The loop instance sits at x 0 with depth 0.
    EXPECT_EQ(instance->x, 0);
    EXPECT_EQ(instance->depth(), 0);
    EXPECT_EQ(first->state(), PromiseState::pending);
    EXPECT_TRUE(order.empty());
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(first->state(), PromiseState::fulfilled);
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "nested"}));
    step();  // an empty queue does nothing
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(PromiseEventLoopTest, ContinuationsAttachedAtOnceRunInTheStep) {
    bool f = false;
    // Even on an already-resolved promise, the continuation waits for the step.
    qm::promise_resolve(1)->and_then([&](const RValue&) { f = true; });
    EXPECT_FALSE(f);
    step();
    EXPECT_TRUE(f);

    RValue caught;
    qm::promise_reject("early")->and_catch([&](const RValue& r) { caught = r; });
    PromiseRef lone = qm::promise_reject("lone");
    step();
    EXPECT_EQ(caught.string_value(), "early");
    // The check after the step reports only the rejection no handler caught.
    qm::promises_check_uncaught();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], lone);
}

TEST_F(PromiseEventLoopTest, FramesRunTheLoopAndCheckForUncaughtRejections) {
    PromiseRef lone = qm::promise_reject("in a frame");
    // run_frame both runs the loop and checks for uncaught rejections, so the lone rejection is
    // reported with no direct check.
    engine::run_frame();
    EXPECT_EQ(lone->state(), PromiseState::rejected);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], lone);
}

TEST_F(PromiseEventLoopTest, DestroyingTheLoopDropsItsQueue) {
    bool ran = false;
    PromiseRef p = Promise::create([&](const Resolver& res, const Resolver&) {
        ran = true;
        res(1);
    });
    // Destroying the loop drops its queued executor, so p stays pending and its executor never
    // runs.
    engine::instance_destroy(engine::obj::obj_ko_promise_event_loop);
    EXPECT_FALSE(engine::instance_exists(engine::obj::obj_ko_promise_event_loop));
    // The next delayed promise gets a fresh loop with an empty queue.
    PromiseRef q = qm::promise_resolve(2);
    step();
    EXPECT_FALSE(ran);
    EXPECT_EQ(p->state(), PromiseState::pending);
    EXPECT_EQ(q->state(), PromiseState::fulfilled);
}

}  // namespace
