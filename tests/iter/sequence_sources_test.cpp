#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "iter/sequence_sources.h"
#include "iter_test_support.h"

namespace qm::test {
namespace {

std::string thrown_text(const std::function<void()>& action) {
    try {
        action();
    } catch (const engine::ThrownValue& thrown) {
        return thrown.value().to_string();
    }
    return "<nothing thrown>";
}

TEST(SequenceSources, ArraysAreWalkedLiveByPosition) {
    RValue array = numbers({10, 20, 30});
    EXPECT_EQ(collect(array_iterable(array)), (Texts{"10", "20", "30"}));
    EXPECT_EQ(collect(array_reverse_iterable(array)), (Texts{"30", "20", "10"}));
    EXPECT_EQ(collect(array_iterable(numbers({}))), Texts{});
    EXPECT_EQ(collect(array_reverse_iterable(numbers({}))), Texts{});

    // Forward walks see elements added during and after the walk; reverse walks keep the length at creation.
    Iterable forward = array_iterable(array);
    Iterable reverse = array_reverse_iterable(array);
    EXPECT_EQ(forward.first().to_string(), "10");
    array.array_value().emplace_back(40);
    EXPECT_EQ(collect(forward), (Texts{"20", "30", "40"}));
    array.array_value().emplace_back(50);
    EXPECT_EQ(collect(forward), (Texts{"50"}));
    EXPECT_EQ(collect(reverse), (Texts{"30", "20", "10"}));
}

TEST(SequenceSources, ArrayGetOutsideTheWalk) {
    Iterable seq = array_iterable(numbers({1, 2}));
    EXPECT_THROW(seq.iterator->Get(), engine::PlatformError);  // index -1
    collect(seq);
    EXPECT_EQ(seq.iterator->Get().to_string(), "2");  // the last element again
    EXPECT_THROW(array_reverse_iterable(numbers({})).iterator->Get(), engine::PlatformError);
    // A value that is no array: the forward walk fails at its first step, the reverse walk just ends.
    EXPECT_THROW(array_iterable(5).first(), engine::PlatformError);
    EXPECT_EQ(collect(array_reverse_iterable(5)), Texts{});
}

TEST(SequenceSources, StructsAreWalkedByTheNamesTakenAtCreation) {
    RValue record = RValue::record();
    record.struct_value().set("a", 1);
    record.struct_value().set("b", 2);
    EXPECT_EQ(collect(struct_keys_iterable(record)), (Texts{"a", "b"}));

    Iterable keys = struct_keys_iterable(record);
    Iterable values = struct_values_iterable(record);
    Iterable pairs = struct_key_value_pairs_iterable(record);
    record.struct_value().set("c", 3);      // not visited
    record.struct_value().set("a", 10);     // seen
    record.struct_value().remove("b");      // reads as undefined
    EXPECT_EQ(collect(keys), (Texts{"a", "b"}));
    EXPECT_EQ(collect(values), (Texts{"10", "undefined"}));

    ASSERT_TRUE(pairs.iterator->MoveNext().truthy());
    RValue pair = pairs.iterator->Get();
    EXPECT_EQ(pair.struct_value().constructor_name(), "KeyValuePair");
    EXPECT_EQ(pair.struct_value().names(), (std::vector<std::string>{"key", "value"}));
    EXPECT_EQ(pair.struct_value().get("key").to_string(), "a");
    EXPECT_EQ(pair.struct_value().get("value").to_string(), "10");
    pair.struct_value().set("value", 99);  // a new pair at every Get; the struct is not touched
    EXPECT_NE(pairs.iterator->Get().identity(), pair.identity());
    EXPECT_EQ(record.struct_value().get("a").to_string(), "10");
}

TEST(SequenceSources, RangesIncludeTheFirstValueNotBeforeTheLast) {
    struct Case {
        bool descending;
        RValue first, last;
        Texts expected;
    };
    const Case cases[] = {
        {false, 0, 3, {"0", "1", "2", "3"}}, {false, 0, 2.5, {"0", "1", "2", "3"}}, {false, 5, 3, {"5"}},
        {false, 2, 2, {"2"}},                {false, 4, RValue(), {"4"}},           {true, 3, 0, {"3", "2", "1", "0"}},
        {true, 0, 3, {"0"}},                 {false, 0, 2.000001, {"0", "1", "2"}},
    };
    for (const Case& c : cases) {
        Iterable seq = c.descending ? range_descending_iterable(c.first, c.last) : range_iterable(c.first, c.last);
        EXPECT_EQ(collect(seq), c.expected) << c.first.to_string() << ".." << c.last.to_string();
    }

    Iterable seq = range_iterable(0, 3);
    EXPECT_TRUE(seq.iterator->Get().is_undefined());
    collect(seq);
    EXPECT_EQ(seq.iterator->Get().to_string(), "4");       // one step beyond the last element
    EXPECT_TRUE(seq.iterator->MoveNext().is_undefined());  // undefined, not false, at the end
    EXPECT_EQ(seq.iterator->Get().to_string(), "5");       // and it keeps stepping
}

TEST(SequenceSources, ARangeFromUndefinedIsRefused) {
    EXPECT_EQ(thrown_text([] { range_iterable(RValue(), 3); }), "Range start is undefined.");
    EXPECT_EQ(thrown_text([] { range_descending_iterable(RValue(), 3); }), "Range start is undefined.");
}

// Where adding one no longer moves the count by one (an infinite start, 2^53 and beyond) a walk that would go on
// ends with an error instead of stepping for ever; a walk that ends there anyway ends as usual.
TEST(SequenceSources, ARangeThatCannotCountOnEndsWithAnError) {
    const double inf = std::numeric_limits<double>::infinity();
    const double big = 9007199254740992.0;  // 2^53
    struct Case {
        bool descending;
        RValue first, last;
        std::string thrown;  // empty: the walk ends normally
    };
    const Case cases[] = {
        {false, -inf, 10, "A range cannot count on from -inf in steps of 1."},
        {true, inf, -10, "A range cannot count on from inf in steps of 1."},
        {false, big, big + 10, "A range cannot count on from 9007199254740992 in steps of 1."},
        {false, big + 2, inf, "A range cannot count on from 9007199254740994 in steps of 1."},
        {true, -big, -big - 10, "A range cannot count on from -9007199254740992 in steps of 1."},
        {false, big - 2, big, ""},
        {false, inf, 10, ""},
        {false, big, 0, ""},
    };
    for (const Case& c : cases) {
        Iterable seq = c.descending ? range_descending_iterable(c.first, c.last) : range_iterable(c.first, c.last);
        const std::string thrown = thrown_text([&] {
            for (int k = 0; k < 100 && seq.iterator->MoveNext().truthy(); ++k) {}
        });
        EXPECT_EQ(thrown, c.thrown.empty() ? "<nothing thrown>" : c.thrown) << c.first.to_string();
    }
    // The range up to 2^53 itself counts exactly to its end.
    EXPECT_EQ(collect(range_iterable(big - 2, big)), (Texts{"9007199254740990", "9007199254740991", "9007199254740992"}));
}

TEST(SequenceSources, OneValueAndEmpty) {
    Iterable one = one_iterable("x");
    EXPECT_EQ(thrown_text([&] { one.iterator->Get(); }), "Not initiated.");
    EXPECT_TRUE(one.iterator->MoveNext().truthy());
    EXPECT_EQ(one.iterator->Get().to_string(), "x");
    EXPECT_EQ(one.iterator->MoveNext().to_string(), "false");
    EXPECT_EQ(one.iterator->MoveNext().to_string(), "false");
    EXPECT_EQ(one.iterator->Get().to_string(), "x");

    Iterable empty = empty_iterable();
    EXPECT_EQ(empty.iterator->MoveNext().to_string(), "false");
    EXPECT_EQ(thrown_text([&] { empty.iterator->Get(); }), "Empty iterable contains nothing.");
    // The thrown text passes through the operators unchanged.
    EXPECT_EQ(thrown_text([] { one_iterable(1).map(fn([](auto a) { return a[0]; })).iterator->Get(); }),
              "Not initiated.");
}

}  // namespace
}  // namespace qm::test
