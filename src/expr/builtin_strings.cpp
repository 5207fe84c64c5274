// The pure string functions, counting characters from 1.
#include "engine/strings.h"
#include "expr/builtin_functions.h"

namespace qm {

using engine::RValue;
using Args = std::span<const RValue>;

namespace {

// Converts the engine's integer counts and positions to doubles, so they come back as real
// numbers.
double whole(int64_t x) { return static_cast<double>(x); }

// Each text_arg call is given this function's own name, so a wrong-typed argument raises an error
// that names the function called.
RValue f_string_length(Args a) { return whole(engine::string_length(text_arg(a, 0, "string_length"))); }
RValue f_string_byte_length(Args a) {
    return whole(engine::string_byte_length(text_arg(a, 0, "string_byte_length")));
}
RValue f_string_char_at(Args a) {
    // The position goes through integer_arg: a NaN or infinite position reads as 0, and finite
    // values are converted by engine::saturating_integer.
    return RValue(engine::string_char_at(text_arg(a, 0, "string_char_at"), integer_arg(a, 1)));
}
RValue f_string_copy(Args a) {
    return RValue(engine::string_copy(text_arg(a, 0, "string_copy"), integer_arg(a, 1), integer_arg(a, 2)));
}
RValue f_string_pos(Args a) {
    // The two texts go to the engine in the order given, argument 0 first.
    return whole(engine::string_pos(text_arg(a, 0, "string_pos"), text_arg(a, 1, "string_pos")));
}
RValue f_string_pos_ext(Args a) {
    // The third argument is read as an integer with the same conversion as every other position
    // here.
    return whole(engine::string_pos_ext(text_arg(a, 0, "string_pos_ext"), text_arg(a, 1, "string_pos_ext"),
                                        integer_arg(a, 2)));
}
RValue f_string_last_pos(Args a) {
    return whole(engine::string_last_pos(text_arg(a, 0, "string_last_pos"), text_arg(a, 1, "string_last_pos")));
}
RValue f_string_last_pos_ext(Args a) {
    return whole(engine::string_last_pos_ext(text_arg(a, 0, "string_last_pos_ext"),
                                             text_arg(a, 1, "string_last_pos_ext"), integer_arg(a, 2)));
}
RValue f_string_count(Args a) {
    return whole(engine::string_count(text_arg(a, 0, "string_count"), text_arg(a, 1, "string_count")));
}
RValue f_string_delete(Args a) {
    // The string comes first, then two integers, each read with integer_arg.
    return RValue(engine::string_delete(text_arg(a, 0, "string_delete"), integer_arg(a, 1), integer_arg(a, 2)));
}
RValue f_string_insert(Args a) {
    // The two text arguments come before the integer position.
    return RValue(engine::string_insert(text_arg(a, 0, "string_insert"), text_arg(a, 1, "string_insert"),
                                        integer_arg(a, 2)));
}
RValue f_string_replace(Args a) {
    // All three arguments must be text, so each one separately can raise the type error that names
    // string_replace.
    return RValue(engine::string_replace(text_arg(a, 0, "string_replace"), text_arg(a, 1, "string_replace"),
                                         text_arg(a, 2, "string_replace")));
}
RValue f_string_replace_all(Args a) {
    return RValue(engine::string_replace_all(text_arg(a, 0, "string_replace_all"),
                                             text_arg(a, 1, "string_replace_all"),
                                             text_arg(a, 2, "string_replace_all")));
}
RValue f_string_upper(Args a) { return RValue(engine::string_upper(text_arg(a, 0, "string_upper"))); }
RValue f_string_lower(Args a) { return RValue(engine::string_lower(text_arg(a, 0, "string_lower"))); }
RValue f_string_digits(Args a) { return RValue(engine::string_digits(text_arg(a, 0, "string_digits"))); }
RValue f_string_letters(Args a) { return RValue(engine::string_letters(text_arg(a, 0, "string_letters"))); }
RValue f_string_lettersdigits(Args a) {
    return RValue(engine::string_lettersdigits(text_arg(a, 0, "string_lettersdigits")));
}
RValue f_string_repeat(Args a) {
    // The count is an integer, read with integer_arg like the positions.
    return RValue(engine::string_repeat(text_arg(a, 0, "string_repeat"), integer_arg(a, 1)));
}
RValue f_string_hash_to_newline(Args a) {
    return RValue(engine::string_hash_to_newline(text_arg(a, 0, "string_hash_to_newline")));
}
RValue f_string_format(Args a) {
    // The first argument is read as a number, so a string there passes through the platform's
    // number conversion instead of text_arg's type check.
    return RValue(engine::string_format(number_arg(a, 0), integer_arg(a, 1), integer_arg(a, 2)));
}
// The engine's integer code is returned as a real number.
RValue f_ord(Args a) { return whole(engine::ord(text_arg(a, 0, "ord"))); }
RValue f_string_ord_at(Args a) {
    return whole(engine::string_ord_at(text_arg(a, 0, "string_ord_at"), integer_arg(a, 1)));
}
// chr and ansi_char take only an integer, so no call to them can raise text_arg's type error.
RValue f_chr(Args a) { return RValue(engine::chr(integer_arg(a, 0))); }
RValue f_ansi_char(Args a) { return RValue(engine::ansi_char(integer_arg(a, 0))); }
RValue f_string_byte_at(Args a) {
    return whole(engine::string_byte_at(text_arg(a, 0, "string_byte_at"), integer_arg(a, 1)));
}
RValue f_string_set_byte_at(Args a) {
    // text_arg returns its own std::string, so the result is built from that string and the
    // caller's argument is left as it was.
    return RValue(engine::string_set_byte_at(text_arg(a, 0, "string_set_byte_at"), integer_arg(a, 1),
                                             integer_arg(a, 2)));
}

}  // namespace

void add_string_builtins(BuiltinTable& table) {
    // Unlike the colour names, each string function is registered under one spelling only.
    const std::pair<std::string_view, BuiltinFunction> entries[] = {
        {"string_length", f_string_length}, {"string_byte_length", f_string_byte_length},
        {"string_char_at", f_string_char_at}, {"string_copy", f_string_copy}, {"string_pos", f_string_pos},
        {"string_pos_ext", f_string_pos_ext}, {"string_last_pos", f_string_last_pos},
        {"string_last_pos_ext", f_string_last_pos_ext}, {"string_count", f_string_count},
        {"string_delete", f_string_delete}, {"string_insert", f_string_insert},
        {"string_replace", f_string_replace}, {"string_replace_all", f_string_replace_all},
        {"string_upper", f_string_upper}, {"string_lower", f_string_lower}, {"string_digits", f_string_digits},
        {"string_letters", f_string_letters}, {"string_lettersdigits", f_string_lettersdigits},
        {"string_repeat", f_string_repeat}, {"string_hash_to_newline", f_string_hash_to_newline},
        {"string_format", f_string_format}, {"ord", f_ord}, {"string_ord_at", f_string_ord_at}, {"chr", f_chr},
        {"ansi_char", f_ansi_char}, {"string_byte_at", f_string_byte_at},
        {"string_set_byte_at", f_string_set_byte_at},
    };
    // emplace keeps any entry already present under the same name.
    for (const auto& [name, function] : entries) table.emplace(name, function);
}

}  // namespace qm
