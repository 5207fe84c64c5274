/*
 * Checks the debug window helpers. The file helpers read and write under the user data folder that
 * TempDataDirs sets up, and failures are reported on the console. The array helpers find and
 * remove values within a small numeric tolerance, including RValue elements. window_Event keeps
 * regular and one-time handler lists, and the tests check the order of calls, the padding of
 * arguments and changes to the lists during a pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../startup/startup_test_support.h"
#include "debug/window_event.h"
#include "debug/window_files.h"
#include "engine/console.h"
#include "engine/rvalue.h"

namespace qm {
namespace {

using engine::RValue;

// Only JSON objects and arrays come back as values: numbers, strings, null, broken text and empty
// files all read as undefined.
TEST(WindowFiles, ReadingGivesStructArrayOrNothing) {
    test::TempDataDirs dirs;
    struct Case {
        const char* name;
        std::string bytes;
        const char* kind;  // typeof of the JSON read, "undefined" when nothing
    };
    // Each case is written to the user folder and then read back by the same name.
    const std::vector<Case> cases = {
        {"object.json", R"({"a": 3})", "struct"},
        {"array.json", "[1, 2]", "array"},
        {"number.json", "42", "undefined"},
        {"string.json", "\"text\"", "undefined"},
        {"null.json", "null", "undefined"},
        {"broken.json", "{\"a\": ", "undefined"},
        {"empty.json", "", "undefined"},
    };
    for (const Case& c : cases) {
        dirs.put_user(c.name, c.bytes);
        const RValue value = window_file_read_json(c.name);
        EXPECT_EQ(value.type_name(), c.kind) << c.name;
    }
    EXPECT_EQ(window_file_read_json("object.json").struct_value().get("a").to_real(), 3);
    EXPECT_EQ(window_file_read_json("array.json").array_value().size(), 2u);
    // An empty file reads as no string at all, the same as a missing one.
    EXPECT_FALSE(window_file_read_string("empty.json").has_value());
    EXPECT_FALSE(window_file_read_string("missing.json").has_value());
    EXPECT_TRUE(window_file_read_json("missing.json").is_undefined());

    // Reading stops at the first NUL byte, so "ab\0cd" comes back as "ab".
    dirs.put_user("nul.txt", std::string("ab\0cd", 5));
    EXPECT_EQ(window_file_read_string("nul.txt"), "ab");
}

// Writes into a subfolder path within the user folder.
TEST(WindowFiles, WritingGivesExactBytesAndRoundTrips) {
    test::TempDataDirs dirs;
    ASSERT_TRUE(window_file_write_string("debug/abc.txt", "abc"));
    // Exactly three bytes are written: no terminator and no trailing newline.
    EXPECT_EQ(std::filesystem::file_size(dirs.user() / "debug/abc.txt"), 3u);

    RValue record = RValue::record();
    record.struct_value().set("x", 12.5);
    record.struct_value().set("name", "w");
    ASSERT_TRUE(window_file_write_json("state.json", record));
    const RValue back = window_file_read_json("state.json");
    ASSERT_TRUE(back.is_struct());
    // Struct fields keep their insertion order through writing and reading, x before name.
    EXPECT_EQ(back.struct_value().names(), (std::vector<std::string>{"x", "name"}));
    EXPECT_EQ(back.struct_value().get("x").to_real(), 12.5);
    EXPECT_EQ(back.struct_value().get("name").string_value(), "w");
}

TEST(WindowFiles, AFailedWriteIsReported) {
    test::TempDataDirs dirs;
    // A folder with the target's name makes the write fail.
    std::filesystem::create_directories(dirs.user() / "taken");  // a folder where the file should go
    std::vector<std::string> lines;
    const int id = engine::console_add_listener([&](std::string_view line) { lines.emplace_back(line); });
    // Echo is off around the failing call and back on afterwards, so the listener is the only
    // thing that receives the message.
    engine::console_set_echo(false);
    EXPECT_FALSE(window_file_write_string("taken", "abc"));
    engine::console_set_echo(true);
    engine::console_remove_listener(id);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Could not write the debug window file \"taken\""), std::string::npos) << lines[0];
}

TEST(WindowArrays, ContainsAndRemoveAll) {
    struct Case {
        std::vector<double> array;
        double value;
        bool contains;
        int removed;
        std::vector<double> left;
    };
    // Each case counts removals and checks that the remaining elements keep their order. The
    // tolerance treats 2.000005 as 2 but not 2.001.
    const std::vector<Case> cases = {
        {{2, 2, 3, 2}, 2, true, 3, {3}},
        {{1, 3}, 2, false, 0, {1, 3}},
        {{}, 2, false, 0, {}},
        {{1, 2.000005, 4}, 2, true, 1, {1, 4}},  // within the comparison tolerance
        {{2.001, 5}, 2, false, 0, {2.001, 5}},
    };
    for (const Case& c : cases) {
        std::vector<double> array = c.array;
        EXPECT_EQ(window_array_contains(array, c.value), c.contains);
        EXPECT_EQ(window_array_remove_all(array, c.value), c.removed);
        EXPECT_EQ(array, c.left);
    }
    std::vector<std::string> names = {"obj_a", "obj_b", "obj_a"};
    EXPECT_TRUE(window_array_contains(names, std::string("obj_b")));
    EXPECT_EQ(window_array_remove_all(names, std::string("obj_a")), 2);
    EXPECT_EQ(names, std::vector<std::string>{"obj_b"});

    // Values: a struct equals only itself; a number and its text are equal.
    const RValue s = RValue::record();
    // Two separately made records plus a string, so that only identity can match s.
    std::vector<RValue> values = {RValue::record(), s, RValue("7")};
    EXPECT_TRUE(window_array_contains(values, s));
    EXPECT_TRUE(window_array_contains(values, RValue(7.0)));
    EXPECT_EQ(window_array_remove_all(values, s), 1);
    // Only s itself was removed; the other record and the "7" remain.
    EXPECT_EQ(values.size(), 2u);
}

// Records every call of a handler: its name and its argument count and values.
struct CallLog {
    // One entry per call, in call order, kept in step with args.
    std::vector<std::string> calls;
    std::vector<std::vector<RValue>> args;
    // Returns a callable RValue that records its name and a copy of its arguments and then runs
    // also. It captures this, so the log must outlive every invoke that can reach it.
    RValue handler(const std::string& name, std::function<void()> also = {}) {
        return engine::make_method([this, name, also](const RValue&, std::span<const RValue> a) -> RValue {
            calls.push_back(name);
            args.emplace_back(a.begin(), a.end());
            if (also) also();
            return {};
        });
    }
};

// Regular handlers run first, in the order they subscribed, and once-handlers run after them. That
// holds even though "once" subscribed between a and b.
TEST(WindowEvent, InvokePassesSixteenArgumentsRegularThenOnce) {
    window_Event event;
    CallLog log;
    EXPECT_FALSE(event.has_listeners());
    // Invoking with no handlers must do nothing and must not throw.
    event.invoke({1.0});  // nothing to call
    event.listen(log.handler("a"));
    event.once(log.handler("once"));
    event.listen(log.handler("b"));
    EXPECT_TRUE(event.has_listeners());
    event.invoke({1.0, 2.0});
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a", "b", "once"}));
    for (const auto& args : log.args) {
        // Two given arguments are padded with undefined up to sixteen.
        ASSERT_EQ(args.size(), 16u);
        EXPECT_EQ(args[0].to_real(), 1);
        EXPECT_EQ(args[1].to_real(), 2);
        for (std::size_t i = 2; i < 16; ++i) EXPECT_TRUE(args[i].is_undefined()) << i;
    }
    log.calls.clear();
    event.invoke();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a", "b"}));  // the once-handler has gone

    // clear empties both lists, so a later invoke calls nothing.
    event.clear();
    EXPECT_FALSE(event.has_listeners());
    event.invoke();
    EXPECT_EQ(log.calls.size(), 2u);
}

TEST(WindowEvent, RemovingListeners) {
    window_Event event;
    CallLog log;
    const RValue h = log.handler("h");
    // The same handler may subscribe twice and gets two entries.
    event.listen(h);
    event.listen(h);
    event.invoke();
    EXPECT_EQ(log.calls.size(), 2u);  // subscribed twice, called twice
    // Each removal takes out one entry and reports true; it reports false once none are left.
    EXPECT_TRUE(event.remove_listener(h));
    EXPECT_EQ(event.handlers.size(), 1u);
    EXPECT_TRUE(event.remove_listener(h));
    EXPECT_FALSE(event.remove_listener(h));

    const RValue only_once = log.handler("once");
    event.once(only_once);
    EXPECT_FALSE(event.remove_listener(only_once));  // one-time entries are not searched
    EXPECT_TRUE(event.has_listeners());
    event.invoke();
    // The one-time handler runs on this invoke and then leaves no listeners.
    EXPECT_FALSE(event.has_listeners());
}

TEST(WindowEvent, SubscriptionsDuringAPass) {
    window_Event event;
    CallLog log;
    // A regular handler adds a regular one (next invoke) and a once-handler (this invoke); a once-handler adds
    // a once-handler, which is dropped with the list.
    const RValue late = log.handler("late");
    const RValue dropped = log.handler("dropped");
    const RValue nested_once = log.handler("nested_once", [&] { event.once(dropped); });
    event.listen(log.handler("adder", [&] {
        // The size check makes adder subscribe only during the first pass.
        if (event.handlers.size() == 1) {
            event.listen(late);
            event.once(nested_once);
        }
    }));
    event.invoke();
    // late was added during the pass and waits for the next invoke, but nested_once runs in this
    // one. dropped, added by a once-handler, never runs.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"adder", "nested_once"}));
    // The one-time list is emptied after its pass, which also takes out entries added while it
    // ran.
    EXPECT_TRUE(event.once_handlers.empty());
    log.calls.clear();
    event.invoke();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"adder", "late"}));

    // A handler that removes itself and the next one does not make the pass read past the list's end.
    window_Event shrinking;
    CallLog log2;
    RValue second = log2.handler("second");
    RValue first;
    // first is declared before it is assigned so its handler can refer to itself in order to
    // remove itself.
    first = log2.handler("first", [&] {
        shrinking.remove_listener(first);
        shrinking.remove_listener(second);
    });
    shrinking.listen(first);
    shrinking.listen(second);
    shrinking.invoke();
    EXPECT_EQ(log2.calls, std::vector<std::string>{"first"});
    // second never runs, and both entries are gone.
    EXPECT_TRUE(shrinking.handlers.empty());
}

TEST(WindowEvent, AHandlerErrorStopsThePassAndKeepsOnceHandlers) {
    window_Event event;
    CallLog log;
    // The throwing handler subscribes first, so nothing after it gets to run.
    event.listen(engine::make_method([](const RValue&, std::span<const RValue>) -> RValue {
        throw engine::PlatformError("handler failed");
    }));
    event.listen(log.handler("after"));
    event.once(log.handler("once"));
    EXPECT_THROW(event.invoke(), engine::PlatformError);
    EXPECT_TRUE(log.calls.empty());
    // The pass aborts before the one-time list is cleared, so the once-handler is still waiting.
    EXPECT_EQ(event.once_handlers.size(), 1u);
}

}  // namespace
}  // namespace qm
