/*
 * Exercises Event. Handlers registered with listen run on every invoke, and those registered with
 * once run on the next one only, after the listeners. Arguments are padded with undefined to
 * kEventArgumentCount, handlers are identified by their shared handle, and once_promise resolves
 * with the first argument. The tests also cover handlers that add, clear or throw while an invoke
 * is running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "async/event.h"

namespace {

using engine::RValue;
using qm::Event;
using qm::EventArgs;

TEST(Event, InvokeCallsHandlersThenOnceHandlersWithSixteenArguments) {
    Event event;
    // Invoking an event with no handlers must neither throw nor fail.
    event.invoke(1);  // no handlers: nothing happens
    std::vector<std::string> calls;
    EventArgs seen;
    event.listen([&](const EventArgs& args) {
        calls.push_back("first");
        seen = args;
    });
    event.listen([&](const EventArgs&) { calls.push_back("second"); });
    event.once([&](const EventArgs&) { calls.push_back("third"); });
    event.invoke(RValue("a"));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(seen[0].string_value(), "a");
    // Every slot after the given arguments is undefined, so a handler always sees the full count.
    for (std::size_t i = 1; i < qm::kEventArgumentCount; ++i) EXPECT_TRUE(seen[i].is_undefined());
    calls.clear();
    // The once handler was used up by the previous invoke, so only the two listeners run.
    event.invoke(int64_t{100001}, 2.5, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(seen[0].to_real(), 100001);
    EXPECT_EQ(seen[1].to_real(), 2.5);
    EXPECT_TRUE(seen[2].truthy());
}

TEST(Event, HandlersByIdentity) {
    Event event;
    int count = 0;
    qm::EventHandler handler = event.listen([&](const EventArgs&) { ++count; });
    // Listening again with the same handle registers it a second time, so one invoke adds 2.
    // Removing it drops one registration, and the next invoke adds 1, giving 3.
    event.listen(handler);
    event.invoke();
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(event.remove_listener(handler));
    event.invoke();
    EXPECT_EQ(count, 3);
    // Another handle around the same kind of function is a different handler.
    EXPECT_FALSE(event.remove_listener(std::make_shared<const qm::EventFunction>([](const EventArgs&) {})));

    qm::EventHandler once = event.once([](const EventArgs&) {});
    // remove_listener does not find once handlers, yet has_listener sees them until an invoke uses
    // them up.
    EXPECT_FALSE(event.remove_listener(once));
    EXPECT_TRUE(event.has_listener(once));
    event.invoke();
    EXPECT_FALSE(event.has_listener(once));
    EXPECT_TRUE(event.has_listeners());
    event.clear();
    EXPECT_FALSE(event.has_listeners());
}

TEST(Event, OncePromiseTakesTheFirstArgument) {
    Event event;
    qm::PromiseRef next = event.once_promise();
    EXPECT_EQ(next->state(), qm::PromiseState::pending);
    event.invoke(5, 6);
    EXPECT_EQ(next->value().to_real(), 5);
    // A settled promise keeps its first value; later invokes do not change it.
    event.invoke(7);
    EXPECT_EQ(next->value().to_real(), 5);
}

TEST(Event, OnceHandlersAddedDuringInvokeWaitForTheNext) {
    // A continuation that asks the same event for its next occurrence gets it.
    Event event;
    std::vector<double> seen;
    event.once_promise()->and_then([&](const RValue& v) {
        seen.push_back(v.to_real());
        // This promise is created during invoke(1), so it settles only on invoke(2).
        event.once_promise()->and_then([&](const RValue& w) { seen.push_back(w.to_real()); });
    });
    event.invoke(1);
    EXPECT_EQ(seen, (std::vector<double>{1}));
    event.invoke(2);
    EXPECT_EQ(seen, (std::vector<double>{1, 2}));

    // A listener added during an invoke is called from the next one on.
    Event grow;
    int late = 0;
    grow.listen([&](const EventArgs&) { grow.listen([&](const EventArgs&) { ++late; }); });
    grow.invoke();
    EXPECT_EQ(late, 0);
    grow.invoke();
    EXPECT_EQ(late, 1);
}

TEST(Event, AThrowingOnceHandlerKeepsOnlyTheUncalledOnes) {
    Event event;
    std::vector<std::string> calls;
    event.once([&](const EventArgs&) { calls.push_back("one"); });
    event.once([&](const EventArgs&) -> void { throw std::runtime_error("two"); });
    event.once([&](const EventArgs&) { calls.push_back("three"); });
    // The exception leaves invoke. "one" has run and is dropped, the thrower is dropped, and
    // "three" is kept for the next invoke.
    EXPECT_THROW(event.invoke(), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"one"}));
    event.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"one", "three"}));
    EXPECT_FALSE(event.has_listeners());
}

TEST(Event, RemovingDuringInvokeStaysInsideTheList) {
    Event event;
    int later = 0;
    qm::EventHandler second;
    event.listen([&](const EventArgs&) { event.clear(); });
    second = event.listen([&](const EventArgs&) { ++later; });
    event.once([&](const EventArgs&) { ++later; });
    // The first listener clears the event, so neither the second listener nor the once handler
    // runs during this same invoke.
    event.invoke();
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(event.has_listeners());
}

}  // namespace
