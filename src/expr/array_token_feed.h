// The cursor through which the parser reads tokens. Ignored tokens (whitespace, for the compiler) are passed
// over and consumed together with the next token that is taken.
#pragma once

#include <functional>
#include <vector>

#include "expr/token.h"

namespace qm {

class ArrayTokenFeed {
public:
    using IsIgnoredFunc = std::function<bool(const Token&)>;

    ArrayTokenFeed(const std::vector<Token>& tokens, std::size_t index, IsIgnoredFunc isIgnoredFunc)
        : tokens(tokens), index(index), isIgnoredFunc(std::move(isIgnoredFunc)) {}

    const std::vector<Token>& tokens;  // shared with the caller, never changed
    std::size_t index;                 // next token not consumed
    IsIgnoredFunc isIgnoredFunc;

    bool IsEmpty(bool skipIgnored = true) const;
    // Consumes and returns the next token when it has the given type; nullptr otherwise.
    const Token* MaybeGet(int type, bool skipIgnored = true);
    // The same take, answering whether it happened.
    bool MaybeIs(int type, bool skipIgnored = true);
    const Token* GetNext(bool skipIgnored = true);
    const Token* Peek(bool skipIgnored = true) const;

private:
    // Position of the next token, or tokens.size() when there is none.
    std::size_t next_position(bool skipIgnored) const;
};

}  // namespace qm
