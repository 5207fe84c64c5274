// The seven token rules of the expression language, in the order the lexer tries them: number, string, named
// constant, keyword, punctuation, identifier, whitespace. A rule judges one whole candidate text and returns a
// token when all of it is one token of its kind.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/rvalue.h"
#include "expr/token.h"

namespace qm {

using TokenRule = std::function<std::optional<Token>(std::string_view candidate)>;

// `self` and `other` are the values the named constants "self" and "other" stand for (the compiler asking for
// the rules, and the caller's other).
std::vector<TokenRule> GetGmlTokenRules(engine::RValue self = {}, engine::RValue other = {});

// The tables, exposed for tests and tools.
const std::vector<std::string_view>& gml_punctuation_table();
const std::vector<std::string_view>& gml_keyword_table();
const std::vector<std::string_view>& gml_named_constant_table();

}  // namespace qm
