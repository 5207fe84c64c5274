/*
 * Tests Ticker, which holds an ordered list of per-instance tick handlers, an optional random
 * generator set by initialize and a count of spent ticks that each handler receives as the tick
 * number. Tests register handlers on fresh entity instances and check the call order, the
 * generator passed, how handlers of destroyed instances are dropped, what free and reset keep, and
 * that a throwing handler leaves the tick uncounted. note builds handlers that record "name@tick".
 */
#include "trial/ticker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trial_test_support.h"

namespace qm {
namespace {

using engine::obj::obj_entity;

struct TickerTest : ::testing::Test {
    test::ObjectScope scope{{obj_entity}};
    Ticker ticker;
    std::vector<std::string> calls;

    Ticker::Callback note(const std::string& who) {
        // who is captured by value so each handler keeps its own label; the tick is printed as a
        // whole number.
        return [this, who](double tick, Rng*) { calls.push_back(who + "@" + std::to_string(static_cast<int>(tick))); };
    }
};

TEST_F(TickerTest, HandlersRunInRegistrationOrderWithTheTickNumberAndCountTheTick) {
    // The tick number passed is the count before the tick, so after this empty tick the handlers
    // below see 1 and then 2.
    ticker.tick();  // no handlers: only the count moves
    EXPECT_EQ(ticker.spent_ticks, 1);
    const auto a = test::make(obj_entity), b = test::make(obj_entity);
    ticker.on_tick(a, note("a1"));
    ticker.on_tick(b, note("b"));
    ticker.on_tick(a, note("a2"));
    ticker.tick();
    ticker.tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"a1@1", "b@1", "a2@1", "a1@2", "b@2", "a2@2"}));
    EXPECT_EQ(ticker.spent_ticks, 3);
}

TEST_F(TickerTest, GeneratorIsAbsentBeforeInitializeThenSharedByEveryHandler) {
    const auto a = test::make(obj_entity);
    std::vector<double> draws;
    ticker.on_tick(a, [&](double, Rng* rng) { draws.push_back(rng ? rng->rng_random(1) : -1); });
    ticker.on_tick(a, [&](double, Rng* rng) { draws.push_back(rng ? rng->rng_random(1) : -1); });
    // Before initialize every handler receives a null generator; afterwards all handlers draw from
    // the same one in order.
    ticker.tick();
    ticker.initialize(7);
    ticker.tick();
    Rng same(7);
    EXPECT_EQ(draws, (std::vector<double>{-1, -1, same.rng_random(1), same.rng_random(1)}));
}

TEST_F(TickerTest, HandlerAddedDuringATickFirstRunsInTheNextAfterTheEarlierOnes) {
    const auto a = test::make(obj_entity), b = test::make(obj_entity);
    bool added = false;
    ticker.on_tick(a, [&](double tick, Rng*) {
        calls.push_back("a@" + std::to_string(static_cast<int>(tick)));
        if (!added) {
            added = true;
            // Registered while a tick runs, this handler is skipped in that tick and runs in the
            // next one after the handlers already listed.
            ticker.on_tick(a, note("late"));
        }
    });
    ticker.on_tick(b, note("b"));
    ticker.tick();
    ticker.tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"a@0", "b@0", "a@1", "b@1", "late@1"}));
}

TEST_F(TickerTest, HandlersOfGoneInstancesAreDroppedInTheSamePass) {
    const auto a = test::make(obj_entity), b = test::make(obj_entity), c = test::make(obj_entity),
               d = test::make(obj_entity);
    ticker.on_tick(a, [&](double, Rng*) {
        calls.push_back("a");
        engine::instance_destroy(c);  // killed by an earlier handler of the same pass: not run
    });
    ticker.on_tick(b, note("b"));
    ticker.on_tick(c, note("c"));
    ticker.on_tick(d, note("d"));
    // b is gone before the pass and c is destroyed by a during it, so neither runs and both
    // adjacent entries are removed in that pass, leaving a and d.
    engine::instance_destroy(b);
    ticker.tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "d@0"}));
    ASSERT_EQ(ticker.handlers.size(), 2u);  // two adjacent dead handlers removed at once
    EXPECT_EQ(ticker.handlers[1].instance, d);

    // A handler that already ran before its instance died is removed in the next pass.
    calls.clear();
    // This handler destroys a after a has already run in this tick, so a still runs once and its
    // entry is removed in the following tick.
    ticker.on_tick(d, [&](double, Rng*) { engine::instance_destroy(a); });
    ticker.tick();
    ticker.tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "d@1", "d@2"}));
    EXPECT_EQ(ticker.handlers.size(), 2u);
}

TEST_F(TickerTest, FreeAndResetEmptyTheListButKeepTheCountAndGenerator) {
    const auto a = test::make(obj_entity);
    ticker.initialize(3);
    ticker.on_tick(a, note("a"));
    ticker.tick();
    // Ticks after free or reset still count but run nothing: three ticks in all, with only the
    // first calling a handler.
    ticker.free();
    ticker.tick();
    ticker.on_tick(a, note("a"));
    ticker.reset();
    ticker.tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"a@0"}));
    EXPECT_EQ(ticker.spent_ticks, 3);
    EXPECT_TRUE(ticker.rng.has_value());
}

TEST_F(TickerTest, AnErrorInAHandlerLeavesTheTickUncounted) {
    const auto a = test::make(obj_entity);
    ticker.on_tick(a, [](double, Rng*) { throw std::runtime_error("boom"); });
    ticker.on_tick(a, note("after"));
    // The exception leaves the tick, the later handler never runs and the count stays 0.
    EXPECT_THROW(ticker.tick(), std::runtime_error);
    EXPECT_EQ(ticker.spent_ticks, 0);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace qm
