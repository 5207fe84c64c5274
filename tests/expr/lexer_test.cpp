/*
 * Checks the tokenizer built from qm::GetGmlTokenRules(). It covers the type, text and position of
 * every token for a set of inputs, the values carried by literal tokens, the position reported for
 * unmatched text, and how a position offset shifts results. Positions are 1-based and count
 * characters, and whitespace runs come back as tokens of their own. Each helper call builds a new
 * Lexer; the offset test reuses one lexer for several calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "expr/lexer.h"
#include "expr/token_rules.h"

namespace {

using qm::Lexer;
using qm::Token;
using qm::TokenizeException;

// One expected token, as the numeric type code the lexer reports, its text and the 1-based
// character position where it starts.
struct Expected {
    int type;
    std::string str;
    double position;
};

std::vector<Token> tokenize(std::string_view text) { return Lexer(qm::GetGmlTokenRules()).TokenizeString(text); }

struct TokenCase {
    std::string text;
    std::vector<Expected> tokens;
};

// Tokens take the longest match, so some inputs split unexpectedly. A doubled quote closes one
// string and opens another; 1e5 is the number 1 then the name e5; 0x1F is 0 then x1F; and === is
// == then =. A word that merely begins like a constant, such as trueish or noone_x, stays one
// identifier.
TEST(Lexer, TokenTypesTextsAndPositions) {
    const std::vector<TokenCase> cases = {
        {"", {}},
        {"   ", {{2, "   ", 1}}},
        {"a+b", {{0, "a", 1}, {11, "+", 2}, {0, "b", 3}}},
        {"O * 0.5", {{0, "O", 1}, {2, " ", 2}, {13, "*", 3}, {2, " ", 4}, {1, "0.5", 5}}},
        {"'it''s'", {{1, "'it'", 1}, {1, "'s'", 5}}},
        {"\"it's\"", {{1, "\"it's\"", 1}}},
        {".", {{26, ".", 1}}},
        {"1..2", {{1, "1.", 1}, {1, ".2", 3}}},
        {"1.2.3", {{1, "1.2", 1}, {1, ".3", 4}}},
        {"x.5", {{0, "x", 1}, {1, ".5", 2}}},
        {"global.score", {{1, "global", 1}, {26, ".", 7}, {0, "score", 8}}},
        {"trueish pie pi2 noone_x", {{0, "trueish", 1}, {2, " ", 8}, {0, "pie", 9}, {2, " ", 12}, {0, "pi2", 13},
                                     {2, " ", 16}, {0, "noone_x", 17}}},
        {"if enum for(", {{32, "if", 1}, {2, " ", 3}, {52, "enum", 4}, {2, " ", 8}, {34, "for", 9}, {3, "(", 12}}},
        {"_ _1 1_", {{0, "_", 1}, {2, " ", 2}, {0, "_1", 3}, {2, " ", 5}, {1, "1", 6}, {0, "_", 7}}},
        {"1e5 0x1F", {{1, "1", 1}, {0, "e5", 2}, {2, " ", 4}, {1, "0", 5}, {0, "x1F", 6}}},
        {"===", {{17, "==", 1}, {16, "=", 3}}},
        {"!=<=&&&||", {{18, "!", 1}, {16, "=", 2}, {9, "<", 3}, {16, "=", 4}, {20, "&&", 5}, {19, "&", 7},
                       {22, "||", 8}}},
        {"a[@1]m[?'k']g[#1,2]", {{0, "a", 1}, {5, "[", 2}, {30, "@", 3}, {1, "1", 4}, {6, "]", 5},
                                 {0, "m", 6}, {5, "[", 7}, {23, "?", 8}, {1, "'k'", 9}, {6, "]", 12},
                                 {0, "g", 13}, {5, "[", 14}, {31, "#", 15}, {1, "1", 16}, {25, ",", 17},
                                 {1, "2", 18}, {6, "]", 19}}},
        {" \t\r\nx", {{2, " \t\r\n", 1}, {0, "x", 5}}},
        {"'é'+x", {{1, "'é'", 1}, {11, "+", 4}, {0, "x", 5}}},  // positions count characters, not bytes
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<Token> tokens = tokenize(c.text);
        // ASSERT on the count so the loop never indexes past the expected list.
        ASSERT_EQ(tokens.size(), c.tokens.size());
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            EXPECT_EQ(tokens[i].type, c.tokens[i].type) << i;
            EXPECT_EQ(tokens[i].str, c.tokens[i].str) << i;
            EXPECT_EQ(tokens[i].position, c.tokens[i].position) << i;
        }
    }
}

TEST(Lexer, LiteralValues) {
    // Literal tokens carry a parsed RValue. Leading zeros are dropped, a leading or trailing dot
    // is allowed, and the named constants pi, noone, all and global come back as reals.
    auto value = [](std::string_view text) { return tokenize(text).at(0).literalValue; };
    EXPECT_EQ(value("007").real_value(), 7);
    EXPECT_EQ(value("5.").real_value(), 5);
    EXPECT_EQ(value(".5").real_value(), 0.5);
    EXPECT_EQ(value("pi").real_value(), 3.141592653589793);
    EXPECT_TRUE(std::isnan(value("NaN").real_value()));
    EXPECT_TRUE(std::isinf(value("infinity").real_value()));
    EXPECT_EQ(value("noone").real_value(), -4);
    EXPECT_EQ(value("all").real_value(), -3);
    EXPECT_EQ(value("global").real_value(), -5);
    EXPECT_TRUE(value("true").is_bool());
    EXPECT_TRUE(value("true").bool_value());
    EXPECT_TRUE(value("undefined").is_undefined());
    EXPECT_TRUE(value("pointer_null").is_pointer());
    EXPECT_EQ(value("''").string_value(), "");
    EXPECT_EQ(value("\"it's\"").string_value(), "it's");
    // toString shows only the token text and its numeric type, not its value.
    EXPECT_EQ(tokenize("pi").at(0).toString(), "{ str: pi, type: 1 }");
    // Identifiers and punctuation carry no value.
    EXPECT_TRUE(tokenize("x").at(0).literalValue.is_undefined());
}

// The reported position is where the unmatched text starts. An unclosed string fails at its
// opening quote, and a non-ASCII letter outside a string fails where it stands, counted in
// characters, so é in "ab é" is at 4.
TEST(Lexer, UnmatchedTextFailsWithItsPosition) {
    const std::vector<std::pair<std::string, double>> cases = {
        {"a $ b", 3}, {"O $", 3}, {"'abc", 1}, {"\"", 1}, {"é", 1}, {"ab é", 4}, {"x + 'open", 5}};
    for (const auto& [text, position] : cases) {
        SCOPED_TRACE(text);
        try {
            tokenize(text);
            ADD_FAILURE() << "no exception";
        } catch (const TokenizeException& e) {
            const std::string number = std::to_string(static_cast<int>(position));
            EXPECT_EQ(e.position, position);
            EXPECT_EQ(e.msg, "Unexpected token at " + number + ".");
            EXPECT_EQ(e.toString(), "At " + number + ": Unexpected token at " + number + ".");
        }
    }
}

TEST(Lexer, PositionOffsetShiftsPositionsButNotTheMessage) {
    Lexer lexer(qm::GetGmlTokenRules());
    // With offset 1, every token position grows by 1, so b moves from 3 to 4.
    EXPECT_EQ(lexer.TokenizeString("a b", 1).at(2).position, 4);
    try {
        lexer.TokenizeString("a $", 1);
        ADD_FAILURE() << "no exception";
    } catch (const TokenizeException& e) {
        EXPECT_EQ(e.position, 4);
        // The exception's position field is shifted like the tokens' positions, but its message
        // keeps the unshifted 3.
        EXPECT_EQ(e.msg, "Unexpected token at 3.");
    }
    // An offset not below the length gives no tokens at all.
    EXPECT_TRUE(lexer.TokenizeString("abc", 3).empty());
    EXPECT_TRUE(lexer.TokenizeString("a $", 10).empty());
}

}  // namespace
