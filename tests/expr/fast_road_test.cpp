#include <gtest/gtest.h>

#include <cmath>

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
