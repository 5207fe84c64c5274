// One token of an expression text, and the numbers of the token types.
#pragma once

#include <string>

#include "engine/rvalue.h"

namespace qm {

// Token type numbers: punctuation is 3 + its place in the punctuation table, keywords 32 + their place in the
// keyword table.
namespace TokenType {
inline constexpr int Identifier = 0;
inline constexpr int Literal = 1;
inline constexpr int Whitespace = 2;
inline constexpr int RoundLeft = 3;      // (
inline constexpr int RoundRight = 4;     // )
inline constexpr int SquareLeft = 5;     // [
inline constexpr int SquareRight = 6;    // ]
inline constexpr int Plus = 11;          // +
inline constexpr int Minus = 12;         // -
inline constexpr int Star = 13;          // *
inline constexpr int Slash = 14;         // /
inline constexpr int Percent = 15;       // %
inline constexpr int EqualEqual = 17;    // ==
inline constexpr int Bang = 18;          // !
inline constexpr int Ampersand = 19;     // &
inline constexpr int AndAnd = 20;        // &&
inline constexpr int Bar = 21;           // |
inline constexpr int BarBar = 22;        // ||
inline constexpr int Question = 23;      // ?
inline constexpr int Comma = 25;         // ,
inline constexpr int Dot = 26;           // .
inline constexpr int Caret = 27;         // ^
inline constexpr int At = 30;            // @
inline constexpr int Hash = 31;          // #
inline constexpr int FirstKeyword = 32;
}  // namespace TokenType

struct Token {
    Token(std::string str, int type) : str(std::move(str)), type(type) {}
    Token(std::string str, int type, engine::RValue literalValue)
        : str(std::move(str)), type(type), literalValue(std::move(literalValue)) {}

    std::string str;         // the text as written, quotes and all
    int type;                // a TokenType number
    double position = -1;    // 1-based character position; set by the lexer
    engine::RValue literalValue;  // the value of a literal token, undefined otherwise

    // "{ str: <str>, type: <type> }".
    std::string toString() const;
};

}  // namespace qm
