/*
 * Every read first finds the next position with next_position, which can skip tokens the predicate
 * marks as ignored. Only the consuming reads then move index past the token found, so skipped
 * ignored tokens are consumed along with it.
 */
#include "expr/array_token_feed.h"

namespace qm {

std::size_t ArrayTokenFeed::next_position(bool skipIgnored) const {
    std::size_t p = index;
    if (p >= tokens.size()) return tokens.size();
    if (skipIgnored)
        while (p < tokens.size() && isIgnoredFunc && isIgnoredFunc(tokens[p])) ++p;
    return p;
}

bool ArrayTokenFeed::IsEmpty(bool skipIgnored) const { return next_position(skipIgnored) >= tokens.size(); }

const Token* ArrayTokenFeed::MaybeGet(int type, bool skipIgnored) {
    std::size_t p = next_position(skipIgnored);
    if (p >= tokens.size() || tokens[p].type != type) return nullptr;
    // On a type mismatch index stays where it was, so the ignored tokens are not consumed.
    index = p + 1;
    return &tokens[p];
}

bool ArrayTokenFeed::MaybeIs(int type, bool skipIgnored) { return MaybeGet(type, skipIgnored) != nullptr; }

const Token* ArrayTokenFeed::GetNext(bool skipIgnored) {
    std::size_t p = next_position(skipIgnored);
    if (p >= tokens.size()) return nullptr;
    index = p + 1;
    return &tokens[p];
}

const Token* ArrayTokenFeed::Peek(bool skipIgnored) const {
    std::size_t p = next_position(skipIgnored);
    return p >= tokens.size() ? nullptr : &tokens[p];
}

}  // namespace qm
