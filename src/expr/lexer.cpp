#include "expr/lexer.h"

#include "engine/strings.h"

namespace qm {


std::optional<Token> Lexer::StringToToken(std::string_view str, double position) const {
    for (const TokenRule& rule : tokenRules) {
        std::optional<Token> token = rule(str);
        if (token) {
            token->position = position;
            return token;
        }
    }
    return std::nullopt;
}

std::vector<Token> Lexer::TokenizeString(std::string_view text, double positionOffset) const {
    const int64_t length = engine::string_length(text);
    std::vector<Token> result;
    if (!(positionOffset < static_cast<double>(length))) return result;

    // start and end are 1-based character indices; the candidate is characters start .. end - 1.
    int64_t start = 1;
    int64_t end = 2;
    std::optional<Token> last;
    while (end <= length + 1) {
        const std::string candidate = engine::string_copy(text, start, end - start);
        std::optional<Token> token = StringToToken(candidate, positionOffset + static_cast<double>(start));
        if (!token && last) {
            result.push_back(std::move(*last));
            end = end - 1;
            start = end;
        }
        last = std::move(token);
        end = end + 1;
    }
    if (!last)
        throw TokenizeException(positionOffset + static_cast<double>(start),
                                "Unexpected token at " + engine::real_to_string(static_cast<double>(start)) + ".");
    result.push_back(std::move(*last));
    return result;
}

}  // namespace qm
