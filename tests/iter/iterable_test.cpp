/*
 * Tests the lazy sequence type `Iterable`, built from arrays, ranges, single values, empty sources
 * and records with `MoveNext` and `Get` members. It also covers the transforms, slicing steps,
 * reductions and terminals layered on top. A derived sequence wraps the receiver's iterator
 * instead of copying it, so stepping either one advances both, and nothing restarts a walk.
 * `MoveNext` answers are tested for being true, not merely nonzero, and counts compare tolerantly,
 * so 2.000001 acts as 2. `Recorder` callbacks log their arguments as text such as "(10, 0)", which
 * lets each test check the order and number of calls.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/frame_loop.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "iter/iterable.h"
#include "iter/sequence_slicing.h"
#include "iter/sequence_sources.h"
#include "iter/sequence_transforms.h"
#include "iter_test_support.h"

namespace qm::test {
namespace {

// Both helpers build a callable predicate that compares the first argument with `bound` through
// the engine's value comparison; `bound` is captured by value so the predicate outlives the call.
RValue less_than(double bound) {
    return fn([bound](std::span<const RValue> a) { return RValue(engine::value_less(a[0], bound)); });
}
RValue greater_than(double bound) {
    return fn([bound](std::span<const RValue> a) { return RValue(engine::value_greater(a[0], bound)); });
}

// The three collects see 1, then 2 and 3, then nothing, because `take` consumes from `seq`'s own
// iterator and no collect rewinds it.
TEST(Iterable, DerivedSequencesShareTheReceiversIterator) {
    Iterable seq = array_iterable(numbers({1, 2, 3}));
    EXPECT_EQ(collect(seq.take(1)), (Texts{"1"}));
    EXPECT_EQ(collect(seq), (Texts{"2", "3"}));
    EXPECT_EQ(collect(seq), Texts{});

    // Two derived sequences stepped in turn divide the source between them.
    Iterable shared = array_iterable(numbers({1, 2, 3, 4}));
    // Trace of the next four lines: `doubled` takes 1 and answers 2, `plain` takes 2, then
    // `doubled` takes 3 and answers 6.
    Iterable doubled = shared.map(fn([](auto a) { return engine::value_multiply(a[0], 2); }));
    Iterable plain = shared.filter(fn([](auto) { return RValue(true); }));
    EXPECT_EQ(doubled.first().to_string(), "2");
    EXPECT_EQ(plain.first().to_string(), "2");
    EXPECT_EQ(doubled.first().to_string(), "6");
}

TEST(Iterable, WithoutAnIteratorFailsWhenAMemberIsRead) {
    Iterable none;
    // A default `Iterable` has no iterator, so any member that reads one throws `PlatformError`.
    EXPECT_THROW(none.create_array(), engine::PlatformError);
    EXPECT_THROW(none.take(2), engine::PlatformError);  // take reads the source's Get when it is called
    Iterable mapped = none.map(fn([](auto a) { return a[0]; }));  // map only stores the iterator
    EXPECT_THROW(mapped.first(), engine::PlatformError);
    // A plain number is not an iterator record either, so the failure comes at the first read.
    EXPECT_THROW(Iterable(RValue(5)).first(), engine::PlatformError);
}

TEST(Iterable, DynamicIteratorRecordsAreWalked) {
    // A record with MoveNext and Get members, as a caller might write one: counts 1, 2, 3.
    RValue record = RValue::record();
    // `n` starts at 0 and `MoveNext` adds one before testing `n < 4`, so `Get` sees 1, 2 and 3,
    // and the fourth step, at 4, ends the walk.
    record.struct_value().set("n", 0);
    record.struct_value().set("MoveNext", engine::make_method([](const RValue& self, auto) {
        RValue n = engine::value_add(self.struct_value().get("n"), 1);
        self.struct_value().set("n", n);
        return RValue(engine::value_less(n, 4));
    }));
    record.struct_value().set("Get", engine::make_method([](const RValue& self, auto) {
        return self.struct_value().get("n");
    }));
    EXPECT_EQ(collect(Iterable(record).map(fn([](auto a) { return engine::value_multiply(a[0], 10); }))),
              (Texts{"10", "20", "30"}));
}

TEST(Iterable, AWalkStopsAtAnAnswerThatIsNotTrue) {
    // Answers of 1, 0.5 and undefined: the second already ends the walk.
    int step = 0;
    RValue record = RValue::record();
    // `step` is captured by reference so the test can prove that `MoveNext` is not called again
    // after the answer that ends the walk.
    record.struct_value().set("MoveNext", engine::make_method([&step](const RValue&, auto) -> RValue {
        ++step;
        if (step == 1) return 1;
        if (step == 2) return 0.5;
        return {};
    }));
    record.struct_value().set("Get", engine::make_method([&step](const RValue&, auto) { return RValue(step); }));
    EXPECT_EQ(collect(Iterable(record)), (Texts{"1"}));
    EXPECT_EQ(step, 2);
}

TEST(SequenceTransforms, MapNumbersItsElementsAndReadsAfreshAtEveryGet) {
    Recorder f;
    Iterable mapped = array_iterable(numbers({10, 20, 30})).map(f.callback([](auto a) { return a[0]; }));
    // The outer map reads `a[1]`, the position that map passes as a second argument, so it yields
    // 0, 1, 2, while the recorder shows each inner call got (value, position).
    EXPECT_EQ(collect(mapped.map(fn([](auto a) { return a[1]; }))), (Texts{"0", "1", "2"}));
    EXPECT_EQ(f.calls, (Texts{"(10, 0)", "(20, 1)", "(30, 2)"}));

    Recorder g;
    Iterable again = array_iterable(numbers({7})).map(g.callback([](auto a) { return a[0]; }));
    // A single step followed by two `Get` calls runs the callback twice, because map keeps no
    // cached result.
    ASSERT_TRUE(again.iterator->MoveNext().truthy());
    again.iterator->Get();
    again.iterator->Get();
    EXPECT_EQ(g.calls.size(), 2u);

    Recorder never;
    EXPECT_EQ(collect(array_iterable(numbers({})).map(never.callback([](auto a) { return a[0]; }))), Texts{});
    EXPECT_TRUE(never.calls.empty());
}

TEST(SequenceTransforms, FilterTestsEachSourceElementWithItsPosition) {
    Recorder f;
    RValue abc = RValue::array({"a", "b", "c"});
    // Filter tests elements inside `MoveNext` and stops at the first pass, so after one step only
    // a and b have been tested; the next step tests c, rejects it and ends.
    Iterable only_b = array_iterable(abc).filter(
        f.callback([](auto a) { return RValue(a[0].string_value() == "b"); }));
    EXPECT_TRUE(only_b.iterator->MoveNext().truthy());
    EXPECT_EQ(only_b.iterator->Get().to_string(), "b");
    EXPECT_EQ(f.calls, (Texts{"(a, 0)", "(b, 1)"}));
    EXPECT_FALSE(only_b.iterator->MoveNext().truthy());
    EXPECT_EQ(f.calls.back(), "(c, 2)");

    // A verdict of 0.5 is not true: dropped without the flag, kept with it.
    RValue half = fn([](auto) { return RValue(0.5); });
    EXPECT_EQ(collect(array_iterable(numbers({1, 2})).filter(half)), Texts{});
    EXPECT_EQ(collect(array_iterable(numbers({1, 2})).filter(half, true)), (Texts{"1", "2"}));
    // With the flag set, filter keeps the elements whose verdict is not true: 5 and 6 fail
    // `less_than(3)` and stay, while 1 and 2 are dropped.
    EXPECT_EQ(collect(array_iterable(numbers({1, 5, 2, 6})).filter(less_than(3), true)), (Texts{"5", "6"}));
}

TEST(SequenceTransforms, TakeCountsItsCallsAndComparesTolerantly) {
    struct Case {
        RValue limit;
        Texts expected;
        int source_steps;
    };
    // Limit 2.5 yields three elements because taking goes on while the count is below the limit.
    // Zero and negative limits never step the source. An undefined limit takes all five elements
    // plus one final failing step, six in all.
    const Case cases[] = {
        {2, {"1", "2"}, 2},          {0, {}, 0},  {-3, {}, 0}, {2.5, {"1", "2", "3"}, 3},
        {2.000001, {"1", "2"}, 2},   {RValue(), {"1", "2", "3", "4", "5"}, 6},
    };
    for (const Case& c : cases) {
        auto [seq, counter] = counted(numbers({1, 2, 3, 4, 5}));
        EXPECT_EQ(collect(seq.take(c.limit)), c.expected) << c.limit.to_string();
        EXPECT_EQ(counter->moves, c.source_steps) << c.limit.to_string();
    }

    auto [seq, counter] = counted(numbers({1, 2, 3, 4, 5}));
    // `two` and `seq` share one iterator, so after `two` takes two elements the rest go to `seq`.
    Iterable two = seq.take(2);
    EXPECT_EQ(collect(two), (Texts{"1", "2"}));
    EXPECT_EQ(collect(seq), (Texts{"3", "4", "5"}));
    auto* take = dynamic_cast<TakeIterator*>(two.iterator.get());
    EXPECT_FALSE(take->MoveNext().truthy());
    // Collect made three calls, two elements and one refusal, so this fourth call brings `taken`
    // to 4.
    EXPECT_EQ(take->taken, 4);  // it keeps counting after the limit

    // A non-numeric limit is accepted by `take` and throws only on the first step.
    EXPECT_THROW(array_iterable(numbers({1})).take("many").first(), engine::PlatformError);
}

TEST(SequenceTransforms, MapToVarReadsStructFieldsAndInstanceVariables) {
    // Registers a plain instance factory for `obj_rock` and keeps the old one, which the end of
    // the test restores.
    const engine::ObjectFactory saved = engine::object_register<engine::Instance>(engine::obj::obj_rock);
    const engine::InstanceId rock = engine::instance_create_depth(7, 0, 0, engine::obj::obj_rock);
    RValue with_x = RValue::record();
    with_x.struct_value().set("x", 5);
    RValue array = RValue::array({with_x, RValue::record(), static_cast<double>(rock), RValue(3), RValue("x")});
    // The number naming the created instance reads that instance's x, which is 7 here. A record
    // without x, a plain number and a string all read as undefined.
    EXPECT_EQ(collect(array_iterable(array).map_to_var("x")), (Texts{"5", "undefined", "7", "undefined", "undefined"}));
    // Ends and collects the instances and resets the game so no instance or factory leaks into
    // other tests.
    engine::instances_end_game();
    engine::instances_collect();
    engine::game_end_reset();
    engine::object_set_factory(engine::obj::obj_rock, saved);
}

TEST(SequenceReductions, ReduceFoldsFromTheInitialValue) {
    Recorder f;
    RValue add = f.callback([](auto a) { return engine::value_add(a[0], a[1]); });
    EXPECT_EQ(array_iterable(numbers({1, 2, 3})).reduce(add, 0).to_string(), "6");
    // The callback gets (accumulator, element, position); the sums run 0+1=1, 1+2=3, 3+3=6.
    EXPECT_EQ(f.calls, (Texts{"(0, 1, 0)", "(1, 2, 1)", "(3, 3, 2)"}));

    Recorder g;
    RValue seen = g.callback([](auto a) { return RValue(42); });
    EXPECT_EQ(array_iterable(numbers({9})).reduce(seen).to_string(), "42");
    // Without an initial value the accumulator starts undefined rather than taking the first
    // element, and 9 is still passed as an element.
    EXPECT_EQ(g.calls, (Texts{"(undefined, 9, 0)"}));

    EXPECT_EQ(empty_iterable().reduce(add, 7).to_string(), "7");
    EXPECT_TRUE(empty_iterable().reduce(add).is_undefined());
}

TEST(SequenceReductions, EmptySequencesAnswerWithoutCallingBack) {
    RValue not_callable = 3;
    // An empty sequence answers at once, so the predicate is never checked and a non-callable 3
    // passes; a non-empty sequence with an undefined predicate throws.
    EXPECT_TRUE(empty_iterable().all_fulfill(not_callable));
    EXPECT_TRUE(empty_iterable().none(not_callable));
    EXPECT_TRUE(empty_iterable().all_eq(1));
    EXPECT_TRUE(empty_iterable().none_eq(1));
    EXPECT_FALSE(empty_iterable().any(not_callable));
    EXPECT_FALSE(empty_iterable().any_eq(1));
    EXPECT_THROW(array_iterable(numbers({1})).all_fulfill(RValue()), engine::PlatformError);
}

TEST(SequenceReductions, TestsStopAtTheDecidingElement) {
    Recorder f;
    Iterable seq = array_iterable(numbers({1, 2, 3, 4}));
    EXPECT_TRUE(seq.any(f.callback([](auto a) { return RValue(engine::values_equal(a[0], 2)); })));
    EXPECT_EQ(f.calls, (Texts{"(1)", "(2)"}));
    // `any` stops at 2, so 3 is the next element left for `first`.
    EXPECT_EQ(seq.first().to_string(), "3");

    // A verdict of 0.5 counts as not true while 0.6 counts as true.
    EXPECT_FALSE(array_iterable(numbers({1, 2})).any(fn([](auto) { return RValue(0.5); })));
    EXPECT_TRUE(array_iterable(numbers({1, 2})).all_fulfill(fn([](auto) { return RValue(0.6); })));
    EXPECT_FALSE(array_iterable(numbers({1, 5})).none(greater_than(3)));
}

TEST(SequenceReductions, EqualityTestsUseTheValueModel) {
    // 1.000001 is within the value model's tolerance of 1, but 1.1 is not.
    EXPECT_TRUE(array_iterable(numbers({1.000001})).any_eq(1));
    EXPECT_FALSE(array_iterable(numbers({1.1})).any_eq(1));
    EXPECT_FALSE(array_iterable(RValue::array({1, 1, RValue()})).all_eq(1));
    // The undefined element equals the undefined target, so `none_eq` is false.
    EXPECT_FALSE(array_iterable(RValue::array({1, RValue()})).none_eq(RValue()));
    RValue a = RValue::record();
    RValue b = RValue::record();
    EXPECT_FALSE(array_iterable(RValue::array({a, b})).all_eq(a));  // structs compare by identity
}

TEST(SequenceSlicing, TakeWhileAnswersOneOrZeroAndKeepsNoEndState) {
    Recorder f;
    Iterable seq = array_iterable(numbers({1, 2, 5, 1})).take_while(f.callback([](auto a) {
        return RValue(engine::value_less(a[0], 3));
    }));
    Texts answers;
    for (int i = 0; i < 4; ++i) answers.push_back(seq.iterator->MoveNext().to_string());
    // After 5 fails (answer 0), the next step tests the following element again and 1 passes,
    // because take_while does not remember that it ended.
    EXPECT_EQ(answers, (Texts{"1", "1", "0", "1"}));
    EXPECT_EQ(f.calls, (Texts{"(1, 0)", "(2, 1)", "(5, 2)", "(1, 3)"}));

    // Collect stops at the first 0, so only the prefix 1, 2 comes out, and a failing first element
    // gives nothing.
    EXPECT_EQ(collect(array_iterable(numbers({1, 2, 5, 1})).take_while(less_than(3))), (Texts{"1", "2"}));
    EXPECT_EQ(collect(array_iterable(numbers({4, 1})).take_while(less_than(3))), Texts{});
}

TEST(SequenceSlicing, SkipDropsByTolerantCount) {
    struct Case {
        RValue count;
        Texts expected;
    };
    // 2.5 drops three elements because skipping goes on while the count is below it. 2.000001 is
    // tolerated as 2, and zero, negative or undefined counts drop nothing.
    const Case cases[] = {
        {2, {"3", "4", "5"}}, {2.5, {"4", "5"}}, {2.000001, {"3", "4", "5"}},
        {0, {"1", "2", "3", "4", "5"}}, {-3, {"1", "2", "3", "4", "5"}}, {RValue(), {"1", "2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(collect(array_iterable(numbers({1, 2, 3, 4, 5})).skip(c.count)), c.expected) << c.count.to_string();
    }

    // Skipping goes on for the full count past the source's end, and hands on the ended source's answer.
    auto [seq, counter] = counted(numbers({1, 2, 3}));
    Iterable skipped = seq.skip(10);
    EXPECT_EQ(skipped.iterator->MoveNext().to_string(), "false");
    // Ten skip steps plus one step for the answer make 11 moves, even though the source ended
    // after three.
    EXPECT_EQ(counter->moves, 11);
    EXPECT_TRUE(range_iterable(1, 3).skip(10).iterator->MoveNext().is_undefined());

    // An element taken through the receiver is missing from the skipping sequence.
    Iterable source = array_iterable(numbers({1, 2, 3, 4}));
    Iterable after_one = source.skip(1);
    // `source.first` takes 1 before the skipping sequence first steps, so its one skip drops 2.
    EXPECT_EQ(source.first().to_string(), "1");
    EXPECT_EQ(collect(after_one), (Texts{"3", "4"}));
}

// A count the skipping counter cannot reach ends the first step with an error instead of skipping for ever.
TEST(SequenceSlicing, SkipOfACountTooLargeToReachEndsWithAnError) {
    // Each count at or above 2^53, infinity included, throws a `ThrownValue` on the first step,
    // and the message names the count.
    for (const RValue count : {RValue(std::numeric_limits<double>::infinity()), RValue(9007199254740992.0), RValue(1e300)}) {
        Iterable skipped = range_iterable(1, 3).skip(count);
        // The placeholder makes a missing throw fail the comparison with readable text.
        std::string thrown = "<nothing thrown>";
        try {
            skipped.iterator->MoveNext();
        } catch (const engine::ThrownValue& error) {
            thrown = error.value().to_string();
        }
        EXPECT_EQ(thrown, "Cannot skip " + count.to_string() + " elements: the count must be below 9007199254740992.");
    }
    // Just below, the count is still reachable (an undefined or NaN count skips nothing, as before).
    EXPECT_TRUE(range_iterable(1, 3).skip(1e6).iterator->MoveNext().is_undefined());
    // A NaN count skips nothing, just as an undefined one does.
    EXPECT_EQ(collect(array_iterable(numbers({1, 2})).skip(std::numeric_limits<double>::quiet_NaN())), (Texts{"1", "2"}));
}

TEST(SequenceSlicing, SkipWhileDropsThePrefixOnly) {
    Recorder f;
    Iterable seq = array_iterable(numbers({1, 2, 5, 1})).skip_while(f.callback([](auto a) {
        return RValue(engine::value_less(a[0], 3));
    }));
    EXPECT_EQ(collect(seq), (Texts{"5", "1"}));
    // The predicate runs until its first failure, at 5, and never again, so the trailing 1 passes
    // untested.
    EXPECT_EQ(f.calls, (Texts{"(1, 0)", "(2, 1)", "(5, 2)"}));

    auto [all, counter] = counted(numbers({1, 2}));
    EXPECT_FALSE(all.skip_while(less_than(3)).iterator->MoveNext().truthy());
    EXPECT_EQ(counter->moves, 4);  // once per element and twice more at the end
}

TEST(SequenceSlicing, ConcatSwitchesOnceToTheSecondSequence) {
    EXPECT_EQ(collect(array_iterable(numbers({1, 2})).concat(one_iterable(3))), (Texts{"1", "2", "3"}));
    EXPECT_EQ(collect(empty_iterable().concat(one_iterable(3))), (Texts{"3"}));
    EXPECT_EQ(collect(one_iterable(1).concat(empty_iterable())), (Texts{"1"}));
    Iterable self = array_iterable(numbers({1, 2}));
    // Both halves share one iterator, so the switch to the second half finds it exhausted and
    // nothing repeats.
    EXPECT_EQ(collect(self.concat(self)), (Texts{"1", "2"}));
    // A range answers undefined at its end; concat hands on the second sequence's answer unchanged.
    EXPECT_TRUE(empty_iterable().concat(range_iterable(1, 0).skip(1)).iterator->MoveNext().is_undefined());
}

TEST(SequenceTerminals, FirstAnswersTheNextPassingElement) {
    EXPECT_TRUE(empty_iterable().first().is_undefined());
    EXPECT_EQ(empty_iterable().first(0).to_string(), "0");
    Iterable seq = array_iterable(numbers({7, 8, 9}));
    EXPECT_EQ(seq.first().to_string(), "7");
    EXPECT_EQ(seq.first().to_string(), "8");

    Recorder f;
    Iterable cond = array_iterable(numbers({3, 6, 9}));
    // `first` with a predicate consumes elements up to and including the match, so 9 is what
    // remains; with no match it returns the default, -1.
    EXPECT_EQ(cond.first(-1, f.callback([](auto a) { return RValue(engine::value_greater(a[0], 5)); })).to_string(),
              "6");
    EXPECT_EQ(f.calls, (Texts{"(3)", "(6)"}));
    EXPECT_EQ(collect(cond), (Texts{"9"}));
    EXPECT_EQ(array_iterable(numbers({3, 6, 9})).first(-1, greater_than(10)).to_string(), "-1");
}

TEST(SequenceTerminals, MinAndMaxKeepTheEarliestOfEquals) {
    EXPECT_EQ(array_iterable(numbers({3, 1, 2})).min_value().to_string(), "1");
    EXPECT_EQ(array_iterable(numbers({3, 1, 2})).max_value().to_string(), "3");
    EXPECT_TRUE(empty_iterable().max_value().is_undefined());
    EXPECT_EQ(empty_iterable().min_value(4).to_string(), "4");
    // 3.000001 counts as equal to 3, so the earlier 3 is kept.
    EXPECT_EQ(array_iterable(numbers({1, 3, 3.000001})).max_value().to_string(), "3");
    EXPECT_EQ(array_iterable(RValue::array({RValue(), RValue()})).min_value(5).to_string(), "5");
    // Undefined elements are passed over, so the minimum comes from 4 and 2 only, and a sequence
    // of only undefined elements gives the default.
    EXPECT_EQ(array_iterable(RValue::array({RValue(), 4, 2})).min_value().to_string(), "2");

    RValue length = fn([](auto a) { return RValue(static_cast<double>(a[0].string_value().size())); });
    // The key chooses the element, but the element itself is returned, not its length.
    EXPECT_EQ(array_iterable(RValue::array({"bb", "a", "c"})).min_value({}, length).to_string(), "a");
    // A first key of undefined is replaced by the next element whatever its key.
    RValue key_of = fn([](auto a) { return engine::values_equal(a[0], 1) ? RValue() : RValue(100); });
    EXPECT_EQ(array_iterable(numbers({1, 2})).min_value({}, key_of).to_string(), "2");
    // Comparing a number with a string throws.
    EXPECT_THROW(array_iterable(RValue::array({1, "x"})).min_value(), engine::PlatformError);
}

TEST(SequenceTerminals, ForEachAndCreateArrayWalkTheRest) {
    Recorder f;
    array_iterable(RValue::array({"a", "b", "c"})).for_each(f.callback([](auto) { return RValue(); }));
    // `for_each` passes (element, position) for every remaining element.
    EXPECT_EQ(f.calls, (Texts{"(a, 0)", "(b, 1)", "(c, 2)"}));
    RValue first = empty_iterable().create_array();
    RValue second = empty_iterable().create_array();
    EXPECT_TRUE(first.array_value().empty());
    // Each call to `create_array` builds a new array, so two empty results are distinct objects.
    EXPECT_NE(first.identity(), second.identity());
}

}  // namespace
}  // namespace qm::test
