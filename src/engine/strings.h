// The platform's string functions on UTF-8 text. Lengths and positions count characters (code points) and
// positions start at 1. A byte that does not begin a well-formed UTF-8 sequence counts as one character of its
// own, so every function agrees on where characters start even in malformed text. Letter case and character
// classes are ASCII only; no locale takes part anywhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Number of characters.
int64_t string_length(std::string_view str);
// Number of bytes.
int64_t string_byte_length(std::string_view str);

// The one-character text at `pos`; "" when `pos` is outside 1..length.
std::string string_char_at(std::string_view str, int64_t pos);
// `count` characters from `start`: a start below 1 counts as 1, a negative count as 0, the copy stops at the
// end, and a start past the end gives "".
std::string string_copy(std::string_view str, int64_t start, int64_t count);

// Byte offset where each character begins, in order, followed by str.size(): character n (from 1) is the bytes
// from offsets[n - 1] to offsets[n]. One pass over the text, for readers that walk it character by character.
std::vector<std::size_t> string_char_offsets(std::string_view str);

// Position of the first occurrence of `sub` in `str`; 0 when there is none or either is empty.
int64_t string_pos(std::string_view sub, std::string_view str);
// As string_pos, searching from position `start` on (inclusive; below 1 counts as 1).
int64_t string_pos_ext(std::string_view sub, std::string_view str, int64_t start);
// Position of the last occurrence of `sub` in `str` (occurrences may overlap: "//" in "///" is at 2); 0 when
// there is none or either is empty. Note the argument order: the searched text comes second.
int64_t string_last_pos(std::string_view sub, std::string_view str);
// As string_last_pos, among occurrences that begin at or before position `start`.
int64_t string_last_pos_ext(std::string_view sub, std::string_view str, int64_t start);
// Number of non-overlapping occurrences, left to right; 0 for an empty `sub`.
int64_t string_count(std::string_view sub, std::string_view str);

// `str` without the `count` characters from `index` (an index below 1 counts as 1, a negative count as 0;
// clipped at the end).
std::string string_delete(std::string_view str, int64_t index, int64_t count);
// `str` with `sub` inserted before the character at `index` (below 1 counts as 1; past the end appends).
std::string string_insert(std::string_view sub, std::string_view str, int64_t index);
// `str` with its first occurrence of `sub` replaced by `replacement`; unchanged for an empty `sub`.
std::string string_replace(std::string_view str, std::string_view sub, std::string_view replacement);
// `str` with every non-overlapping occurrence of `sub`, left to right, replaced; unchanged for an empty `sub`.
std::string string_replace_all(std::string_view str, std::string_view sub, std::string_view replacement);

// ASCII letters changed; every other byte kept.
std::string string_upper(std::string_view str);
std::string string_lower(std::string_view str);
// Only the characters "0".."9" kept.
std::string string_digits(std::string_view str);
// Only the ASCII letters kept.
std::string string_letters(std::string_view str);
// Only the ASCII letters and digits kept.
std::string string_lettersdigits(std::string_view str);
// `str` repeated `count` times ("" for a count of 0 or less).
std::string string_repeat(std::string_view str, int64_t count);
// "#" becomes a line feed, and "\#" a literal "#".
std::string string_hash_to_newline(std::string_view str);

// The code point of the first character; 0 for "".
int64_t ord(std::string_view str);
// The code point of the character at `pos`; -1 when `pos` is outside 1..length.
int64_t string_ord_at(std::string_view str, int64_t pos);
// The UTF-8 text of one code point; "" for 0, negative values, surrogates and values above 0x10FFFF.
std::string chr(int64_t code);
// A one-byte text of the low 8 bits of `code` ("" for 0).
std::string ansi_char(int64_t code);
// The byte at byte position `pos` (from 1); 0 outside.
int64_t string_byte_at(std::string_view str, int64_t pos);
// `str` with the byte at byte position `pos` set to the low 8 bits of `byte`; unchanged outside.
std::string string_set_byte_at(std::string_view str, int64_t pos, int64_t byte);

// The platform's `real` of a text: its leading number (see parse_leading_number), else the error
// "unable to convert string "%s" to number".
double string_to_real(std::string_view str);

// The platform's string_format: `value` printed with `decimals` decimals, right-aligned in at least
// total + decimals + 1 characters with spaces (string_format(1.5, 3, 2) is "  1.50"). Negative arguments
// count as 0; decimals above 100 count as 100 and the width stops at 1000. NaN and infinities print as
// "NaN", "inf" and "-inf", aligned the same way.
std::string string_format(double value, int64_t total, int64_t decimals);

}  // namespace engine
