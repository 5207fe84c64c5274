/*
 * Turns a whole piece of expression text into a token, or nothing, through rules that each test
 * one kind of piece; GetGmlTokenRules lists them in a fixed order, number, string, named constant,
 * keyword, punctuation, identifier, whitespace. The punctuation and keyword tables give token
 * types by position, starting at RoundLeft (3) and FirstKeyword (32), so a table's order must
 * match the numbers in token.h. A text can satisfy more than one rule, so the order of the list is
 * part of how a piece is read.
 */
#include "expr/token_rules.h"

#include <cmath>
#include <numbers>

#include "expr/internal_misc.h"

namespace qm {

namespace {

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Only these four characters count as blank.
bool is_blank(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

// Digits with at most one point, read as a decimal number; "." alone reads as nothing.
std::optional<Token> number_rule(std::string_view text) {
    int points = 0;
    for (char c : text) {
        if (c == '.') {
            // A second point rejects the piece, so "1.2.3" gives nothing; a lone "." passes this
            // scan and is rejected only by parse_leading_number.
            if (++points > 1) return std::nullopt;
        } else if (!is_digit(c)) {
            return std::nullopt;
        }
    }
    double value = 0;
    // "12.5" keeps its text as written and carries the real 12.5.
    if (!engine::parse_leading_number(text, value)) return std::nullopt;
    return Token(std::string(text), TokenType::Literal, engine::RValue(value));
}

// Text between two quotes of one kind, with no third quote of that kind; no escapes.
std::optional<Token> string_rule(std::string_view text) {
    for (std::string_view quote : {std::string_view("\""), std::string_view("'")}) {
        // A single quote character is both first and last, so texts shorter than 2 are skipped for
        // each kind.
        if (text.size() < 2) continue;
        if (!gml_string_starts_with(text, quote) || !gml_string_ends_with(text, quote)) continue;
        std::size_t count = 0;
        // Only quotes of the current kind are counted: "\"it's\"" has two double quotes and reads
        // as it's, while "'a'b'" has three single quotes and is rejected.
        for (char c : text) count += c == quote[0];
        if (count != 2) continue;
        return Token(std::string(text), TokenType::Literal,
                     engine::RValue(std::string(text.substr(1, text.size() - 2))));
    }
    return std::nullopt;
}

std::optional<Token> identifier_rule(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (is_letter(c) || c == '_') continue;
        // A digit may follow but not lead: "a1" and "_" are identifiers, "1a" is not.
        if (is_digit(c) && i > 0) continue;
        return std::nullopt;
    }
    return Token(std::string(text), TokenType::Identifier);
}

std::optional<Token> whitespace_rule(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (!is_blank(c)) return std::nullopt;
    return Token(std::string(text), TokenType::Whitespace);
}

std::optional<Token> table_rule(std::string_view text, const std::vector<std::string_view>& table, int first_type) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] == text) return Token(std::string(text), first_type + static_cast<int>(i));
    return std::nullopt;
}

}  // namespace

const std::vector<std::string_view>& gml_punctuation_table() {
    // Built once on first call; the returned reference stays valid for the program's life.
    static const std::vector<std::string_view> table = {
        "(", ")", "[", "]", "{", "}", "<", ">", "+", "-", "*", "/", "%", "=", "==",
        "!", "&", "&&", "|", "||", "?", "~", ",", ".", "^", ":", ";", "@", "#"};
    return table;
}

const std::vector<std::string_view>& gml_keyword_table() {
    static const std::vector<std::string_view> table = {
        "if",       "else",        "for",    "while", "do",    "until",   "return",
        "break",    "continue",    "var",    "function", "constructor", "struct", "try",
        "catch",    "finally",     "exit",   "static",   "with",  "new",     "enum"};
    return table;
}

const std::vector<std::string_view>& gml_named_constant_table() {
    static const std::vector<std::string_view> table = {
        "true", "false", "pointer_null", "pointer_invalid", "NaN", "infinity", "pi",
        "undefined", "self", "other", "all", "noone", "global"};
    return table;
}

std::vector<TokenRule> GetGmlTokenRules(engine::RValue self, engine::RValue other) {
    using engine::RValue;
    // The constants' values are taken when the rule runs, so "self" and "other" are those of the compilation.
    auto named_constant_rule = [self, other](std::string_view text) -> std::optional<Token> {
        const auto& names = gml_named_constant_table();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] != text) continue;
            RValue value;
            // The cases follow the positions in gml_named_constant_table, so reordering that table
            // changes the value each name gets.
            switch (i) {
                case 0: value = RValue(true); break;
                case 1: value = RValue(false); break;
                case 2: value = RValue(engine::PointerValue::Null); break;
                case 3: value = RValue(engine::PointerValue::Invalid); break;
                case 4: value = RValue(std::nan("")); break;
                case 5: value = RValue(HUGE_VAL); break;
                case 6: value = RValue(3.141592653589793); break;
                case 7: value = RValue(); break;
                case 8: value = self; break;
                case 9: value = other; break;
                case 10: value = RValue(-3.0); break;
                case 11: value = RValue(-4.0); break;
                // Only position 12, "global", reaches here, since the loop never passes the
                // table's end.
                default: value = RValue(-5.0); break;
            }
            return Token(std::string(text), TokenType::Literal, value);
        }
        return std::nullopt;
    };
    // A word such as "true" or "if" also satisfies identifier_rule; the named constant and keyword
    // rules come before it in this list.
    return {
        number_rule,
        string_rule,
        named_constant_rule,
        [](std::string_view text) { return table_rule(text, gml_keyword_table(), TokenType::FirstKeyword); },
        [](std::string_view text) { return table_rule(text, gml_punctuation_table(), TokenType::RoundLeft); },
        identifier_rule,
        whitespace_rule,
    };
}

}  // namespace qm
