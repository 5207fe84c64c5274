#include "expr/lexer.h"

#include <string>

#include "engine/rvalue.h"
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
    // Where each character begins, found once: taking a candidate is then a cut of the text, not a walk from
    // its start, so the text is read in time linear in its length.
    const std::vector<std::size_t> offsets = engine::string_char_offsets(text);
    const auto length = static_cast<int64_t>(offsets.size()) - 1;
    std::vector<Token> result;
    if (!(positionOffset < static_cast<double>(length))) return result;

    // start and end are 1-based character indices; the candidate is characters start .. end - 1.
    int64_t start = 1;
    int64_t end = 2;
    std::optional<Token> last;
    while (end <= length + 1) {
        const std::size_t from = offsets[static_cast<std::size_t>(start - 1)];
        const std::string_view candidate = text.substr(from, offsets[static_cast<std::size_t>(end - 1)] - from);
        std::optional<Token> token = StringToToken(candidate, positionOffset + static_cast<double>(start));
        // Every rule reads the whole candidate, so a token costs the square of its length: a candidate longer than
        // the longest token is refused instead of grown, unless it only ends the token before it.
        if (end - start > kMaxTokenLength && (token || !last)) {
            const std::string at = engine::real_to_string(static_cast<double>(start));
            throw TokenizeException(positionOffset + static_cast<double>(start),
                                    token ? "A token of more than " + std::to_string(kMaxTokenLength) +
                                                " characters at " + at + "."
                                          : "Unexpected token at " + at + ".");
        }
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
