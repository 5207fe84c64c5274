#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "engine/globals.h"
#include "expr/array_token_feed.h"
#include "expr/expression_inputs.h"
#include "expr/gml_compiler.h"
#include "expr/lexer.h"

namespace {

using engine::RValue;

// The value's kind and text, or the error's text: what a caller can observe of one evaluation.
std::string observe(const std::function<RValue()>& evaluate) {
    try {
        const RValue value = evaluate();
        return std::string(value.type_name()) + " " + value.to_string();
    } catch (const std::exception& e) {
        return std::string("error ") + e.what();
    }
}

TEST(FastRoad, GivesWhatTheTreeGivesForEveryKindOfInput) {
    qm::expose_global_to_expressions("v");
    const RValue inputs[] = {RValue(0.3), RValue(0.0), RValue(-2.5), RValue::int64(3), RValue(true), RValue(),
                             RValue("2"), RValue("ab"), RValue(std::nan(""))};
    const char* expressions[] = {
        "v * 0.5 + O",        "1 - v",           "(v * 2) / (O - 0.2)", "v % 0",       "O % v",
        "v == 0.3",           "v && 1",          "!v || 0",             "-v",          "max(v, 0.1, O)",
        "min(1, max(0, v))",  "clamp(v, 0, 1)",  "sqrt(v * v)",         "sqrt()",      "round(v) + 0.5",
        "v(1)",               "min()",           "lerp(0, v, O)",       "power(v, 2)", "O + v + v + v",
        "v & 1",              "5 - - v",         "median(v, 1, 2, 3)",
    };
    qm::ExpressionInputs base;
    base.O = 0.2;
    qm::write_expression_inputs(base);
    qm::GmlCompiler compiler;
    for (const char* text : expressions) {
        const qm::CompiledExpression expression = compiler.compile_expression_from_string(text);
        for (const RValue& v : inputs) {
            engine::variable_global_set("v", v);
            SCOPED_TRACE(std::string(text) + " with v = " + v.to_string());
            EXPECT_EQ(observe([&] { return expression(); }), observe([&] { return expression.eval_tree(); }));
        }
    }
    // The plain real formulas do take the fast road.
    EXPECT_TRUE(compiler.compile_expression_from_string("min(1, max(0, (C * 0.5) + ((1 - O) * 0.5)))").has_real_program());
    EXPECT_FALSE(compiler.compile_expression_from_string("'a' + O").has_real_program());
}

// Every operation the program over reals has: each term shape (a literal, an identifier, and the two combined
// by one or two operators) pushed, applied to the value so far by each operator, alone (a program of one term)
// and inside longer programs; the stack forms; a literal moved behind the right operand of "+" and "*"; the
// other operators with a literal, an identifier and a stacked right operand.
std::vector<std::string> every_operation() {
    const std::string ops[] = {"+", "-", "*", "/"};
    std::vector<std::string> texts;
    for (const std::string& o : ops) {
        for (const std::string& p : ops) {
            texts.push_back("(v " + o + " 2) " + p + " 3");          // the term alone: (g o a) p b
            texts.push_back("O + ((v " + o + " 2) " + p + " 3)");    // ... pushed inside a longer program
            texts.push_back("O " + p + " (v " + o + " 2)");          // applied: g o a, a o g, g o h
            texts.push_back("O " + p + " (2 " + o + " v)");
            texts.push_back("O " + p + " (v " + o + " O)");
            texts.push_back("v " + p + " (O " + o + " v)");
        }
        texts.push_back("v " + o + " 2");  // alone: g o a, a o g, g o h
        texts.push_back("2 " + o + " v");
        texts.push_back("v " + o + " O");
        texts.push_back("(v " + o + " 2) - O");  // pushed, then another operation
        texts.push_back("(2 " + o + " v) - O");
        texts.push_back("(v " + o + " O) - O");
        texts.push_back("(v - O) " + o + " 3");  // applied: a literal, an identifier
        texts.push_back("(v - O) " + o + " v");
        texts.push_back("(v - O) " + o + " ((O - v) * 2)");  // from the stack
        texts.push_back("2 " + o + " ((v - O) * 2)");        // a literal on the left of a longer operand
        texts.push_back("(1 - O) " + o + " ((v - O) * 2)");
    }
    for (const std::string o : {"%", "==", "&&", "||"}) {
        texts.push_back("v " + o + " 2");
        texts.push_back("O " + o + " v");
        texts.push_back("v " + o + " (O + 1)");
    }
    for (const std::string t : {"v", "2", "sqrt + v", "-(v * O)", "!(v - O)", "max(v * 2, O)"})
        texts.push_back(t);
    return texts;
}

// What the fast road gives equals the tree's value bit for bit; for a real input it does answer (a remainder by
// 0 aside), and for anything else it leaves the answer to the tree.
TEST(FastRoad, EveryOperationMatchesTheTreeBitForBit) {
    qm::expose_global_to_expressions("v");
    qm::ExpressionInputs base;
    base.O = 0.2;
    qm::write_expression_inputs(base);
    const RValue inputs[] = {RValue(0.3),      RValue(-0.0),   RValue(-2.5), RValue(std::nan("")), RValue(1e308),
                             RValue::int64(3), RValue(true),   RValue(),     RValue("2")};
    qm::GmlCompiler compiler;
    for (const std::string& text : every_operation()) {
        const qm::CompiledExpression expression = compiler.compile_expression_from_string(text);
        ASSERT_TRUE(expression.has_real_program()) << text;
        for (const RValue& v : inputs) {
            engine::variable_global_set("v", v);
            SCOPED_TRACE(text + " with v = " + v.to_string());
            const std::string tree = observe([&] { return expression.eval_tree(); });
            EXPECT_EQ(observe([&] { return expression(); }), tree);
            const qm::RealProgram::Result fast = expression.eval_real();
            const bool divides_by_zero = text.find('%') != std::string::npos && tree.starts_with("error");
            const bool reads_v = text.find('v') != std::string::npos;
            EXPECT_EQ(fast.ok, (v.is_real() || !reads_v) && !divides_by_zero);
            if (fast.ok) {
                const RValue value = expression.eval_tree();
                ASSERT_TRUE(value.is_real());
                EXPECT_EQ(std::bit_cast<uint64_t>(fast.value), std::bit_cast<uint64_t>(value.real_value()));
            }
        }
    }
}

// The tree looks a name up the first time it meets it; the fast road reads no name before the tree has, so
// a name made readable after an evaluation that stopped before it is still found.
TEST(FastRoad, ReadsNoNameTheTreeHasNotLookedUp) {
    const qm::GmlCompiler compiler;
    // Left to right: (w_first + w_second) * 2.
    const qm::CompiledExpression expression = compiler.compile_expression_from_string("w_first + w_second * 2");
    qm::expose_global_to_expressions("w_first");
    EXPECT_EQ(observe([&] { return expression(); }), "error Variable w_first not set before reading it.");
    EXPECT_FALSE(expression.eval_real().ok);
    engine::variable_global_set("w_first", RValue(1.0));
    qm::expose_global_to_expressions("w_second");
    engine::variable_global_set("w_second", RValue(0.25));
    EXPECT_EQ(expression().real_value(), 2.5);
    EXPECT_EQ(expression.eval_real().value, 2.5);
    engine::variable_global_set("w_second", RValue("text"));
    EXPECT_FALSE(expression.eval_real().ok);
    EXPECT_EQ(observe([&] { return expression(); }), observe([&] { return expression.eval_tree(); }));
}

// Inputs bound by address are read afresh by every evaluation, on both roads.
TEST(FastRoad, BoundInputsAreReadAtEveryEvaluation) {
    qm::write_expression_inputs(qm::ExpressionInputs{});
    const qm::GmlCompiler compiler;
    const qm::CompiledExpression expression = compiler.compile_expression_from_string("0.25 + (O * 2)");
    double* const openness = engine::global_slot("O").bind_real();
    for (const double o : {0.0, 0.5, 1.0, -2.0}) {
        *openness = o;
        EXPECT_EQ(expression().real_value(), 0.25 + o * 2) << o;
        EXPECT_EQ(expression.eval_real().value, 0.25 + o * 2) << o;
        EXPECT_EQ(expression.eval_tree().real_value(), 0.25 + o * 2) << o;
    }
}

// A global that is readable but was never set stops the fast road at every evaluation, until it is set.
TEST(FastRoad, AMissingGlobalFallsBackToTheTreesError) {
    qm::expose_global_to_expressions("w_unset");
    qm::write_expression_inputs(qm::ExpressionInputs{});
    const qm::GmlCompiler compiler;
    for (const char* text : {"w_unset", "O + w_unset", "(w_unset * 2) + 1", "O - (1 - w_unset)", "w_unset * O"}) {
        const qm::CompiledExpression expression = compiler.compile_expression_from_string(text);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(observe([&] { return expression(); }), "error Variable w_unset not set before reading it.")
                << text;
            EXPECT_FALSE(expression.eval_real().ok) << text;
        }
    }
}

TEST(FastRoad, IndexesWithinEpsilonOfTheBounds) {
    const qm::GmlCompiler compiler;
    EXPECT_EQ(compiler.compile_expression_from_string("[5, 6][-0.000001]")().real_value(), 5);
    try {
        compiler.compile_expression_from_string("[5, 6, 7][2.999999]")();
        ADD_FAILURE() << "no error";
    } catch (const qm::GmlRunTimeException& e) {
        EXPECT_EQ(e.message, "Index 3.00 out of range.");
    }
}

TEST(TokenFeed, IgnoredTokensAreConsumedOnlyWithATake) {
    const std::vector<qm::Token> tokens = qm::Lexer(qm::GetGmlTokenRules()).TokenizeString(" a +");
    auto ignore_blanks = [](const qm::Token& t) { return t.type == qm::TokenType::Whitespace; };
    qm::ArrayTokenFeed feed(tokens, 0, ignore_blanks);
    EXPECT_EQ(feed.Peek()->str, "a");
    EXPECT_EQ(feed.index, 0u);
    EXPECT_FALSE(feed.MaybeIs(qm::TokenType::Plus));  // the next token is "a": nothing moves
    EXPECT_EQ(feed.index, 0u);
    EXPECT_EQ(feed.GetNext()->str, "a");
    EXPECT_EQ(feed.index, 2u);
    EXPECT_EQ(feed.GetNext(false)->type, qm::TokenType::Whitespace);  // not skipping: the blank itself
    EXPECT_TRUE(feed.MaybeIs(qm::TokenType::Plus));
    EXPECT_TRUE(feed.IsEmpty());
    EXPECT_EQ(feed.GetNext(), nullptr);
    EXPECT_FALSE(feed.MaybeIs(qm::TokenType::Plus));

    const std::vector<qm::Token> blank_only = qm::Lexer(qm::GetGmlTokenRules()).TokenizeString("  ");
    qm::ArrayTokenFeed trailing(blank_only, 0, ignore_blanks);
    EXPECT_TRUE(trailing.IsEmpty());
    EXPECT_FALSE(trailing.IsEmpty(false));
}

}  // namespace
