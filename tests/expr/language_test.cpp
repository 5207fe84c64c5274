/*
 * Exercises the expression language end to end. It covers value rules for operators and literals,
 * run-time and parse error texts, evaluation order, the argument-count limit, nesting and
 * token-length limits, and how identifiers are resolved against assets, built-ins and exposed
 * globals. The Language fixture exposes a fixed set of global names and writes the inputs O, C and
 * TIME before each test, so every case starts from O = 0.2, C = 0.8 and TIME = 0.25. Helpers
 * compile a fresh expression per call, and failure_of turns whatever an evaluation throws into one
 * comparable string.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/asset_get_index.h"
#include "engine/globals.h"
#include "expr/expression_inputs.h"
#include "expr/gml_compiler.h"

namespace {

using engine::RValue;
using qm::GmlCompiler;

RValue evaluate(std::string_view text) { return GmlCompiler().compile_expression_from_string(text)(); }

class Language : public ::testing::Test {
protected:
    void SetUp() override {
        // Only names passed to expose_global_to_expressions are readable as bare identifiers.
        // Later tests that set f, g, h, rec, late_global or obj_human as globals depend on this
        // list.
        for (std::string_view name : {"f", "g", "h", "late_global", "sqrt", "audio_play_sound", "rec", "obj_human"})
            qm::expose_global_to_expressions(name);
        qm::ExpressionInputs inputs;
        inputs.O = 0.2;
        inputs.C = 0.8;
        inputs.TIME = 0.25;
        // Written at every SetUp, which puts O back to 0.2 after
        // IdentifiersAreResolvedAtEveryEvaluation changes it through the globals.
        qm::write_expression_inputs(inputs);
    }
};

// The error text of whatever an evaluation throws.
std::string failure_of(std::string_view text) {
    // The specific exception kinds are tried first. A GmlMessageException reports its message
    // field, and a thrown language value is rendered as "thrown " plus its text. Any other
    // std::exception reports what(), and a text that evaluates without throwing yields "no error".
    try {
        evaluate(text);
    } catch (const qm::GmlMessageException& e) {
        return e.message;
    } catch (const engine::ThrownValue& e) {
        return "thrown " + e.value().to_string();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

struct ValueCase {
    std::string text;
    RValue expected;
};

// Binary operators share one level and apply left to right: 1 + 2 * 3 is (1 + 2) * 3 = 9, and 1 ==
// 1 + 1 is (1 == 1) + 1 = 2. A real counts as true only above 0.5, so 0.4 && 1 is 0 and !0.5 is 1.
// Equality tolerates a small difference: 1 == 1.000001 holds, 1 == 1.001 does not. An index is
// truncated, so [10, 20, 30][2.7] reads element 2.
TEST_F(Language, ValuesFollowTheLanguagesRules) {
    const std::vector<ValueCase> cases = {
        {"1 + 2 * 3", 9.0},                   // no precedence: left to right
        {"2 * 3 + 1", 7.0},
        {"(1 + 2) * 3", 9.0},
        {"10 - 4 - 3", 3.0},
        {"O * 0.5 + C * 0.5", 0.45},          // ((O * 0.5) + C) * 0.5
        {"(O * 0.5) + (C * 0.5)", 0.5},
        {"2 * (O + C)", 2.0},
        {"-2 * 3", -6.0},
        {"!0 + 1", 2.0},
        {"1 == 1 + 1", 2.0},
        {"O && C", 0.0},
        {"max(O, C) * 2", 1.6},
        {"[10, 20, 30][1]", 20.0},
        {"[10, 20, 30][2.7]", 30.0},
        {"global.TIME * 100", 25.0},
        {"global.O == O", 1.0},
        {"2 ^ 3", RValue::int64(1)},          // exclusive or, not a power
        {"5 & 3", RValue::int64(1)},
        {"2.9 | 0", RValue::int64(2)},
        {"6 ^ 3", RValue::int64(5)},
        {"1 == 1.000001", 1.0},
        {"1 == 1.001", 0.0},
        {"'a' == 'a'", 1.0},
        {"1 == '1'", 1.0},
        {"1 == 'x'", 0.0},
        {"0.4 && 1", 0.0},
        {"!0.5", 1.0},
        {"!0.6", 0.0},
        {"0 || 2", 1.0},
        {"-'3'", -3.0},
        {"+'abc'", RValue("abc")},
        {"1 / 0", HUGE_VAL},
        {"-7 % 3", -1.0},
        {"'a' + 'b'", RValue("ab")},
        {"1 + '2'", 3.0},
        {"2 * 'ab'", RValue("abab")},
        {"- - 2", 2.0},
        {"!!3", 1.0},
        {"-[4][0]", -4.0},                    // unary applies to the whole term, accessor included
        {"  O", 0.2},
        {"O  ", 0.2},
        {"true", true},
        {"noone", -4.0},
        {"7", 7.0},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.text);
        const RValue actual = evaluate(c.text);
        ASSERT_EQ(actual.kind(), c.expected.kind()) << actual.to_string();
        // An infinite expectation is compared exactly, since EXPECT_NEAR would subtract one
        // infinity from another and get NaN.
        if (actual.is_real() && std::isinf(c.expected.real_value()))
            EXPECT_EQ(actual.real_value(), c.expected.real_value());
        else if (actual.is_real())
            EXPECT_NEAR(actual.real_value(), c.expected.real_value(), 1e-12);
        else
            EXPECT_TRUE(engine::values_equal(actual, c.expected)) << actual.to_string();
    }
}

// Texts are compared whole, so any change of wording breaks a case. 0 && nothing_named_this fails
// because && evaluates its right operand even when the left is already false.
TEST_F(Language, RunTimeErrorsCarryTheirTexts) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"'a' + 1", "unable to add a number to string"},
        {"1 % 0", "unable to mod by 0"},
        {"-'abc'", "unable to convert string \"abc\" to number"},
        {"[10, 20][2]", "Index 2 out of range."},
        {"[10, 20][-1]", "Index -1 out of range."},
        {"[][0]", "Index 0 out of range."},
        {"[1][0.5 - 1]", "Index -0.50 out of range."},
        {"5[0]", "Index 0 out of range."},
        {"'abc'[1]", "Index 1 out of range."},
        {"'a' & 1", "unable to convert string \"a\" to int64"},
        {"1 | 'x2'", "unable to convert string \"x2\" to int64"},
        {"'' ^ 3", "unable to convert string \"\" to int64"},
        {"noone.x", "thrown No"},
        {"nothing_named_this", "Variable nothing_named_this not set before reading it."},
        {"0 && nothing_named_this", "Variable nothing_named_this not set before reading it."},
        {"'s'(1)", "argument is not a method, unable to call"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(failure_of(text), message);
    }
    // WEIGHT exists but holds undefined: only an expression that reads it fails.
    EXPECT_EQ(failure_of("WEIGHT + 1").rfind("invalid type for +=", 0), 0u) << failure_of("WEIGHT + 1");
    // O + 1 succeeding shows that reading an input is fine; only WEIGHT's undefined value fails
    // the sum above.
    EXPECT_EQ(evaluate("O + 1").real_value(), 1.2);
    // rfind at position 0 checks only that the message starts with the prefix; the rest of the
    // text is not pinned.
    EXPECT_EQ(failure_of("'ab' * 2").rfind("invalid type for *=", 0), 0u);
}

// Each text is the shortest input found to reach one parse message, so each case tests one branch
// of the parser.
TEST_F(Language, EveryParseMessageFromAMinimalInput) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a +", "Expected a term after binary operator."},
        {"a + )", "Expected a term after binary operator."},
        {"-", "Expected a term after unary operator."},
        {"[1, 2,]", "Expected an expression after comma."},
        {"[1 2]", "Expected a square right bracket."},
        {"( )", "Expected an expression after round left bracket."},
        {"(1", "Expected a round right bracket to end the expression."},
        {"a.", "Expected an identifier."},
        {"a[]", "Expected an accessor expression after square left bracket."},
        {"a[0", "Expected a square right bracket after accessor expression."},
        {"a[0, 1]", "Expected a square right bracket after accessor expression."},
        {"a[@]", "Expected an array accessor expression after \"@\"."},
        {"a[?]", "Expected a map accessor expression after \"?\"."},
        {"a[|]", "Expected a list accessor expression after \"|\"."},
        {"a[#,1]", "Expected an x-position grid accessor expression after \"#\"."},
        {"a[#1]", "Expected a comma after the x-position grid accessor expression."},
        {"a[#1,]", "Expected a y-position grid accessor expression after comma."},
        {"f(1,)", "Expected an expression after comma."},
        {"f(1", "Expected a round right bracket."},
        {"f(,1)", "Expected a round right bracket."},
        {"f(1 2)", "Expected a round right bracket."},
    };
    GmlCompiler compiler;  // one compiler for all: a parse that threw leaves it fit for the next
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            compiler.compile_expression_from_string(text);
            ADD_FAILURE() << "compiled";
        } catch (const qm::GmlParseException& e) {
            EXPECT_EQ(e.message, message);
            // For a parse error toString gives the bare message, unlike TokenizeException, whose
            // toString puts the position in front.
            EXPECT_EQ(e.toString(), message);
        }
    }
    EXPECT_EQ(compiler.compile_expression_from_string("2 * 3")().real_value(), 6);
}

// Empty or blank text, a token that cannot begin an expression, and anything left after a complete
// expression are refused with GmlCompileException. Operators the grammar lacks, such as <, != and
// =, leave the rest of the text over, so 1 < 2 fails as a leftover token after 1.
TEST_F(Language, CompilerEntryRejectsWhatStartsNoExpressionOrIsLeftOver) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "Unexpected token."},
        {"   ", "Unexpected token."},
        {")", "Unexpected token."},
        {"if", "Unexpected token."},
        {"O O", "Unexpected token after expression."},
        {"1 2", "Unexpected token after expression."},
        {"1 < 2", "Unexpected token after expression."},
        {"a != b", "Unexpected token after expression."},
        {"x = 1", "Unexpected token after expression."},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            GmlCompiler().compile_expression_from_string(text);
            ADD_FAILURE() << "compiled";
        } catch (const qm::GmlCompileException& e) {
            EXPECT_EQ(e.toString(), message);
        }
    }
    // An unmatched character is refused by the tokenizer before parsing, with TokenizeException
    // rather than a compile message.
    EXPECT_THROW(GmlCompiler().compile_expression_from_string("O $"), qm::TokenizeException);
}

// A global function that records its calls.
struct Recorder {
    // Both vectors grow by one entry per call, in call order, so they line up index by index.
    std::vector<std::string> calls;
    std::vector<std::size_t> argument_counts;

    // Returns a method that records its name and argument count and then returns result. The
    // lambda captures this, so the Recorder must outlive every evaluation that can call it.
    RValue function(std::string name, RValue result = RValue(0.0)) {
        return engine::make_method([this, name, result](const RValue&, std::span<const RValue> args) {
            calls.push_back(name);
            argument_counts.push_back(args.size());
            return result;
        });
    }
};

// && and || do not short-circuit, so f runs in both lines although the left operand already
// decides the result. Arguments run left to right, and all before the callee.
TEST_F(Language, BothOperandsAndAllArgumentsAreEvaluatedInSourceOrder) {
    Recorder recorder;
    engine::variable_global_set("f", recorder.function("f"));
    engine::variable_global_set("g", recorder.function("g", 1.0));
    engine::variable_global_set("h", recorder.function("h", 2.0));

    EXPECT_EQ(evaluate("0 && f()").real_value(), 0);
    EXPECT_EQ(evaluate("1 || f()").real_value(), 1);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"f", "f"}));

    recorder.calls.clear();
    evaluate("f(g(), h())");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"g", "h", "f"}));
    EXPECT_EQ(recorder.argument_counts.back(), 2u);
}

TEST_F(Language, FifteenArgumentsArePassedAndACallOfMoreIsRefusedWhenCompiled) {
    Recorder recorder;
    engine::variable_global_set("f", recorder.function("f"));
    engine::variable_global_set("g", recorder.function("g", 1.0));
    // The string holds f's first argument and lacks the closing bracket, so later cases can append
    // more arguments. The loop adds 14 more, 15 in all.
    std::string fifteen = "f(g()";
    for (int i = 1; i < 15; ++i) fifteen += ", g()";
    evaluate(fifteen + ")");
    EXPECT_EQ(recorder.argument_counts.back(), 15u);
    EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "g"), 15);
    evaluate("f()");
    EXPECT_EQ(recorder.argument_counts.back(), 0u);

    // A longer call would drop its last arguments without a word: max(0, ..., O) would ignore O.
    recorder.calls.clear();
    for (const auto& [text, count] : std::vector<std::pair<std::string, int>>{
             {fifteen + ", g())", 16}, {fifteen + ", g(), g(), g(), g(), g())", 20},
             {"max(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, O)", 16}, {"h(" + fifteen + ", 1))", 16}}) {
        SCOPED_TRACE(text);
        // The limit is checked when compiling, and each call is counted on its own: in h(f(... 16
        // ...), 1) it is the inner f that exceeds, with 16.
        EXPECT_EQ(failure_of(text), "A call takes at most 15 arguments; this one has " + std::to_string(count) + ".");
    }
    EXPECT_TRUE(recorder.calls.empty());  // refused before anything ran
}

// Evaluating, compiling and releasing a tree recurse once a level: any text, however nested, is refused with a
// message instead of exhausting the stack, and compiling stays linear in the text's length.
TEST_F(Language, NestingIsBoundedAndLongTextsCompileInLinearTime) {
    const auto repeated = [](std::string_view piece, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i) text += piece;
        return text;
    };
    const std::string deep = "The expression is nested too deeply: more than 1000 levels of brackets, calls, unary "
                             "operators or binary operators in a row.";
    // Each text passes 1000 levels in a different way: brackets, unary minus, array literals,
    // calls, accessors, or a flat chain of + where every operator adds a level. The last text
    // nests 600 brackets that each hold a +; together they pass 1000 although neither alone does.
    const std::vector<std::string> refused = {
        repeated("(", 60000) + "O" + repeated(")", 60000),
        repeated("-", 60000) + "O",
        repeated("[", 60000) + repeated("]", 60000),
        repeated("f(", 60000) + repeated(")", 60000),
        repeated("a[", 60000) + "0" + repeated("]", 60000),
        "O" + repeated(" + O", 50000),                      // a chain nests without brackets
        repeated("(O + ", 600) + "O" + repeated(") + O", 600),  // chains inside brackets add up
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(text.substr(0, 30));
        EXPECT_EQ(failure_of(text), deep);
    }
    // Up to the limit, every level works, the program over reals and the tree alike.
    const std::string chain = "O" + repeated(" + 1", 999);
    // The chain O + 1 + ... has 999 operators, one below the limit, and gives 0.2 + 999 = 999.2
    // both through the compiled program and through eval_tree.
    const qm::CompiledExpression compiled = GmlCompiler().compile_expression_from_string(chain);
    EXPECT_DOUBLE_EQ(compiled().real_value(), 999.2);
    EXPECT_DOUBLE_EQ(compiled.eval_tree().real_value(), 999.2);
    EXPECT_DOUBLE_EQ(evaluate(repeated("(", 999) + "O" + repeated(")", 999)).real_value(), 0.2);
    // 998 minus signs are an even count, so O keeps its sign and the result is 0.2.
    EXPECT_DOUBLE_EQ(evaluate(repeated("-", 998) + "O").real_value(), 0.2);

    // A text of 200,000 characters: tokens one by one, never a walk back to the text's start.
    const auto seconds_to_compile = [](const std::string& text) {
        const auto start = std::chrono::steady_clock::now();
        // Errors are swallowed because a text such as the bracket-only one may fail to parse; only
        // the elapsed time is measured.
        try {
            GmlCompiler().compile_expression_from_string(text);
        } catch (const std::exception&) {
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Each text is about 200,000 characters, so a five-second bound fails if compiling rescans the
    // text per token.
    EXPECT_LT(seconds_to_compile("O" + repeated(" + O", 50000)), 5.0);
    EXPECT_LT(seconds_to_compile("[" + repeated("O, ", 66000) + "O]"), 5.0);
    EXPECT_LT(seconds_to_compile(repeated("(", 100000) + repeated(")", 100000)), 5.0);
}

// Each candidate is read whole by every rule, so a token's cost is the square of its length: past 256
// characters the text is refused instead.
TEST_F(Language, TokensLongerThanTheLimitAreRefused) {
    // The 256-character name must be both a global and exposed before it can be read as a bare
    // identifier.
    const std::string longest(256, 'a');
    engine::variable_global_set(longest, RValue(3.0));
    qm::expose_global_to_expressions(longest);
    EXPECT_EQ(evaluate(longest + " + 1").real_value(), 4);
    // 254 letters plus two quotes make a string token of exactly 256 characters, the largest
    // allowed.
    EXPECT_EQ(evaluate("'" + std::string(254, 'b') + "'").string_value(), std::string(254, 'b'));
    // Positions are 1-based characters: "1 + " is four characters, so the long name starts at 5.
    EXPECT_EQ(failure_of("1 + " + std::string(257, 'a')), "At 5: A token of more than 256 characters at 5.");
    // A string is no token until its closing quote: too long a one is an unexpected token where it starts.
    EXPECT_EQ(failure_of("1 + '" + std::string(300, 'b') + "'"), "At 5: Unexpected token at 5.");
    // An unclosed string is refused as soon as it is too long to be a token, not after reading to the end.
    EXPECT_EQ(failure_of("'" + std::string(200000, 'b')), "At 1: Unexpected token at 1.");
}

TEST_F(Language, IdentifiersAreResolvedAtEveryEvaluation) {
    // Compiling succeeds before late_global exists; the name is looked up only when the expression
    // runs.
    const qm::CompiledExpression read_later = GmlCompiler().compile_expression_from_string("late_global * 2");
    EXPECT_EQ(failure_of("late_global * 2"), "Variable late_global not set before reading it.");
    EXPECT_THROW(read_later(), qm::GmlRunTimeException);  // compiles, fails only when evaluated
    engine::variable_global_set("late_global", 3.0);
    EXPECT_EQ(read_later().real_value(), 6);
    engine::variable_global_set("late_global", 5.0);
    EXPECT_EQ(read_later().real_value(), 10);

    // The same compiled tree evaluated again gives new arrays and new values.
    const qm::CompiledExpression array = GmlCompiler().compile_expression_from_string("[O, C]");
    const RValue first = array();
    // After setting the global O, the bare input O reads its new value of 0.7.
    engine::variable_global_set("O", 0.7);
    const RValue second = array();
    // identity() differs between results, so each evaluation builds a new array rather than
    // handing back one it made before.
    EXPECT_NE(first.identity(), second.identity());
    EXPECT_EQ(first.array_value()[0].real_value(), 0.2);
    EXPECT_EQ(second.array_value()[0].real_value(), 0.7);
}

TEST_F(Language, AnAssetNameHidesABuiltInAndAGlobal) {
    // Object names are asset names; "obj_human" is object 0 and "obj_trial" some other index.
    engine::variable_global_set("obj_human", 42.0);
    // The asset lookup wins over the global of the same name, giving 0 rather than 42.
    EXPECT_EQ(evaluate("obj_human").real_value(), 0);
    EXPECT_EQ(evaluate("obj_trial").real_value(), engine::asset_get_index("obj_trial"));
    EXPECT_GT(engine::asset_get_index("obj_trial"), 0);
}

TEST_F(Language, ABuiltInHidesAGlobalOfTheSameName) {
    engine::variable_global_set("sqrt", 99.0);
    // The index handle wins, so sqrt still calls the built-in and a bare sqrt is its handle, not
    // 99.
    EXPECT_EQ(evaluate("sqrt(16)").real_value(), 4);
    EXPECT_NE(evaluate("sqrt").real_value(), 99);
    // A name that is not a key of the index goes on to the globals.
    engine::variable_global_set("audio_play_sound", 7.0);
    // audio_play_sound is not an index key, so lookup falls through to the exposed global: 7 + 1.
    EXPECT_EQ(evaluate("audio_play_sound + 1").real_value(), 8);
}

TEST_F(Language, TheProgramsOtherGlobalsAreInvisible) {
    engine::variable_global_set("API_ENV", RValue("secret"));
    // API_ENV is set but not exposed, so a bare read fails as if it were unset. global.API_ENV
    // gives undefined without an error.
    EXPECT_EQ(failure_of("API_ENV"), "Variable API_ENV not set before reading it.");
    EXPECT_TRUE(evaluate("global.API_ENV").is_undefined());
    // The wrapper's nine inputs are always readable, also when they hold undefined.
    EXPECT_TRUE(evaluate("DISTANCE").is_undefined());
    // global.C and bare C both read 0.8, so the input is readable either way.
    EXPECT_EQ(evaluate("global.C + C").real_value(), 1.6);
}

TEST_F(Language, MemberAccessReadsGlobalsAndStructs) {
    RValue record = RValue::record();
    record.struct_value().set("x", 3.0);
    engine::variable_global_set("rec", record);
    // rec is exposed, so rec.x and global.rec.x reach the same struct: 3 + 3.
    EXPECT_EQ(evaluate("rec.x + global.rec.x").real_value(), 6);
    EXPECT_TRUE(evaluate("rec.missing").is_undefined());
    EXPECT_TRUE(evaluate("global.never_set_anywhere").is_undefined());
    // Member access on a number or a string throws a language value whose text is No, not a
    // message exception.
    EXPECT_EQ(failure_of("(1).x"), "thrown No");
    EXPECT_EQ(failure_of("'text'.x"), "thrown No");
}

}  // namespace
