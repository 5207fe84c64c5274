// Cuts an expression text into tokens with an ordered list of token rules. The lexer grows a candidate one
// character at a time from a start character and emits the last accepted token as soon as the longer candidate
// is accepted by no rule; a candidate that nothing has accepted yet keeps growing (how strings reach their
// closing quote).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "expr/gml_exceptions.h"
#include "expr/token.h"
#include "expr/token_rules.h"

namespace qm {

class Lexer {
public:
    // The longest token the lexer reads (an identifier, a number, a string with its quotes, a run of blanks).
    static constexpr int64_t kMaxTokenLength = 256;

    explicit Lexer(std::vector<TokenRule> tokenRules) : tokenRules(std::move(tokenRules)) {}

    std::vector<TokenRule> tokenRules;

    // All tokens of the text in order, whitespace included. Positions count characters (code points) from 1,
    // plus `positionOffset`. Throws TokenizeException where no rule accepts anything up to the end, and where a
    // candidate grows past kMaxTokenLength characters. Linear in the text's length.
    std::vector<Token> TokenizeString(std::string_view text, double positionOffset = 0) const;

    // The token the first accepting rule makes of the whole candidate, with its position set.
    std::optional<Token> StringToToken(std::string_view str, double position) const;
};

}  // namespace qm
