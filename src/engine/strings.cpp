/*
 * Implements the platform string functions by walking UTF-8 text one character at a time with
 * char_size. Every position, length and search function shares it, so they all agree on where
 * characters begin. offset_of and span_end turn 1-based character positions and counts into byte
 * offsets, and the editing functions slice the bytes at those offsets. Searches compare bytes, but
 * only try matches that begin at a character start. Case changes, the digit and letter filters and
 * the byte functions work byte by byte and ignore characters altogether.
 */
#include "engine/strings.h"

#include "engine/text/utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/rvalue.h"

namespace engine {

namespace {

// A byte of the form 10xxxxxx, which may only follow a lead byte.
bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte length of the character that starts at byte `i`: the whole sequence when it is well-formed UTF-8,
// else 1.
std::size_t char_size(std::string_view s, std::size_t i) {
    // Lead bytes 0xC0 and 0xC1 (always overlong), 0xF5 and up, and lone continuation bytes keep n
    // at 1; for example the two bytes C3 A9 give 2.
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t n = 1;
    if (lead >= 0xC2 && lead <= 0xDF) n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) n = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) n = 4;
    // A sequence cut off by the end of the text counts as single bytes, so a step by char_size
    // never passes s.size() and every later substr stays in range.
    if (n == 1 || i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if (!is_continuation(static_cast<unsigned char>(s[i + k]))) return 1;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    // Overlong forms, surrogates and values past 0x10FFFF are not well-formed.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F))
        return 1;
    return n;
}

// Byte offset where character `pos` (from 1) begins; s.size() when the text is shorter.
std::size_t offset_of(std::string_view s, int64_t pos) {
    // Takes pos - 1 character steps, and a pos of 1 or less gives 0, so callers clamp low
    // positions themselves; in "aéb" (bytes 61 C3 A9 62) pos 3 ends at byte 3.
    std::size_t i = 0;
    for (int64_t p = 1; p < pos && i < s.size(); ++p) i += char_size(s, i);
    return i;
}

// Byte range of `count` characters from byte offset `from`.
std::size_t span_end(std::string_view s, std::size_t from, int64_t count) {
    std::size_t i = from;
    // Stops at the end of the text, so an oversized count clips instead of running past it.
    for (int64_t c = 0; c < count && i < s.size(); ++c) i += char_size(s, i);
    return i;
}

int64_t code_point_at(std::string_view s, std::size_t i) {
    const std::size_t n = char_size(s, i);
    const auto lead = static_cast<unsigned char>(s[i]);
    // A single byte, well-formed or not, is its own code point: a stray 0xFF gives 255.
    if (n == 1) return lead;
    // Keeps the payload bits of the lead byte and appends six bits per continuation byte: C3 A9
    // gives (0x03 << 6) | 0x29 = 0xE9.
    int64_t code = lead & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < n; ++k) code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return code;
}

template <typename Keep>
std::string filter(std::string_view str, Keep keep) {
    std::string out;
    // Tests bytes, so every byte of a multi-byte character fails the ASCII tests and is dropped.
    for (char c : str)
        if (keep(c)) out += c;
    return out;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

int64_t string_length(std::string_view str) {
    int64_t n = 0;
    for (std::size_t i = 0; i < str.size(); i += char_size(str, i)) ++n;
    return n;
}

int64_t string_byte_length(std::string_view str) { return static_cast<int64_t>(str.size()); }

std::string string_char_at(std::string_view str, int64_t pos) {
    if (pos < 1) return {};
    const std::size_t i = offset_of(str, pos);
    // A position past the last character leaves offset_of at str.size().
    if (i >= str.size()) return {};
    return std::string(str.substr(i, char_size(str, i)));
}

std::string string_copy(std::string_view str, int64_t start, int64_t count) {
    if (start < 1) start = 1;
    if (count <= 0) return {};
    const std::size_t from = offset_of(str, start);
    // A start past the end gives from == str.size(), where substr yields an empty copy.
    return std::string(str.substr(from, span_end(str, from, count) - from));
}

std::vector<std::size_t> string_char_offsets(std::string_view str) {
    std::vector<std::size_t> offsets;
    // Each character is at least one byte, so size + 1 entries is an upper bound and push_back
    // never reallocates.
    offsets.reserve(str.size() + 1);
    for (std::size_t i = 0; i < str.size(); i += char_size(str, i)) offsets.push_back(i);
    offsets.push_back(str.size());
    return offsets;
}

int64_t string_pos_ext(std::string_view sub, std::string_view str, int64_t start) {
    if (sub.empty() || str.empty()) return 0;
    if (start < 1) start = 1;
    int64_t pos = 1;
    // Steps a whole character at a time and counts positions alongside, so a match can only begin
    // at a character start and the result is in characters, not bytes.
    for (std::size_t i = 0; i < str.size(); i += char_size(str, i), ++pos) {
        if (pos >= start && str.substr(i).starts_with(sub)) return pos;
    }
    return 0;
}

int64_t string_pos(std::string_view sub, std::string_view str) { return string_pos_ext(sub, str, 1); }

int64_t string_last_pos_ext(std::string_view sub, std::string_view str, int64_t start) {
    if (sub.empty() || str.empty()) return 0;
    int64_t found = 0;
    int64_t pos = 1;
    // Stops once pos passes start, so a start below 1 finds nothing; every character start is
    // tried, which lets overlapping matches count.
    for (std::size_t i = 0; i < str.size() && pos <= start; i += char_size(str, i), ++pos) {
        if (str.substr(i).starts_with(sub)) found = pos;
    }
    return found;
}

int64_t string_last_pos(std::string_view sub, std::string_view str) {
    // With INT64_MAX as the limit every position qualifies.
    return string_last_pos_ext(sub, str, INT64_MAX);
}

int64_t string_count(std::string_view sub, std::string_view str) {
    if (sub.empty()) return 0;
    int64_t n = 0;
    for (std::size_t i = 0; i < str.size();) {
        // After a match the scan jumps past it, so matches never overlap: "aa" occurs once in
        // "aaa".
        if (str.substr(i).starts_with(sub)) {
            ++n;
            i += sub.size();
        } else {
            i += char_size(str, i);
        }
    }
    return n;
}

std::string string_delete(std::string_view str, int64_t index, int64_t count) {
    if (index < 1) index = 1;
    if (count <= 0) return std::string(str);
    const std::size_t from = offset_of(str, index);
    // An index past the end makes from and to both str.size(), leaving the text unchanged.
    const std::size_t to = span_end(str, from, count);
    std::string out(str.substr(0, from));
    out += str.substr(to);
    return out;
}

std::string string_insert(std::string_view sub, std::string_view str, int64_t index) {
    if (index < 1) index = 1;
    // Past the end offset_of returns str.size(), so the insertion appends.
    const std::size_t at = offset_of(str, index);
    std::string out(str.substr(0, at));
    out += sub;
    out += str.substr(at);
    return out;
}

std::string string_replace(std::string_view str, std::string_view sub, std::string_view replacement) {
    const int64_t pos = string_pos(sub, str);
    // An empty sub or str makes string_pos return 0, leaving the text unchanged.
    if (pos == 0) return std::string(str);
    // string_pos counts characters, so its result is turned back into a byte offset before
    // slicing; the matched bytes are then skipped by sub.size().
    const std::size_t at = offset_of(str, pos);
    std::string out(str.substr(0, at));
    out += replacement;
    out += str.substr(at + sub.size());
    return out;
}

std::string string_replace_all(std::string_view str, std::string_view sub, std::string_view replacement) {
    // An empty sub would match at every step without advancing i, so it is turned away first.
    if (sub.empty()) return std::string(str);
    std::string out;
    for (std::size_t i = 0; i < str.size();) {
        if (str.substr(i).starts_with(sub)) {
            out += replacement;
            i += sub.size();
        } else {
            // Unmatched text is copied a whole character at a time so the next match test also
            // starts on a character start.
            const std::size_t n = char_size(str, i);
            out += str.substr(i, n);
            i += n;
        }
    }
    return out;
}

std::string string_upper(std::string_view str) {
    std::string out(str);
    // Every byte of a multi-byte character is 0x80 or above and never falls in a..z, so those
    // characters pass through unchanged.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string string_lower(std::string_view str) {
    std::string out(str);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string string_digits(std::string_view str) { return filter(str, is_digit); }
std::string string_letters(std::string_view str) { return filter(str, is_letter); }
std::string string_lettersdigits(std::string_view str) {
    return filter(str, [](char c) { return is_letter(c) || is_digit(c); });
}

std::string string_repeat(std::string_view str, int64_t count) {
    std::string out;
    if (count <= 0 || str.empty()) return out;
    // Comparing count with max_size / size before multiplying keeps count * size from overflowing
    // in reserve; "ab" repeated 3 times reserves 6 bytes.
    if (static_cast<uint64_t>(count) > out.max_size() / str.size()) throw PlatformError("string_repeat :: result is too long");
    out.reserve(static_cast<std::size_t>(count) * str.size());
    for (int64_t i = 0; i < count; ++i) out += str;
    return out;
}

std::string string_hash_to_newline(std::string_view str) {
    std::string out;
    for (std::size_t i = 0; i < str.size(); ++i) {
        // Example: a\#b#c becomes a#b, a line feed, then c; a backslash not followed by # is
        // copied as is.
        if (str[i] == '\\' && i + 1 < str.size() && str[i + 1] == '#') {
            out += '#';
            ++i;
        } else if (str[i] == '#') {
            out += '\n';
        } else {
            out += str[i];
        }
    }
    return out;
}

int64_t ord(std::string_view str) { return str.empty() ? 0 : code_point_at(str, 0); }

int64_t string_ord_at(std::string_view str, int64_t pos) {
    if (pos < 1) return -1;
    const std::size_t i = offset_of(str, pos);
    return i < str.size() ? code_point_at(str, i) : -1;
}

std::string chr(int64_t code) {
    // Zero is turned away along with values UTF-8 cannot encode: negatives, the surrogates
    // 0xD800..0xDFFF and anything past 0x10FFFF.
    if (code <= 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return text::utf8_encode(std::u32string(1, static_cast<char32_t>(code)));
}

std::string ansi_char(int64_t code) {
    // Only the low byte counts: 321 (0x141) gives "A" and -1 gives the byte 0xFF.
    const auto byte = static_cast<unsigned char>(code & 0xFF);
    return byte == 0 ? std::string() : std::string(1, static_cast<char>(byte));
}

int64_t string_byte_at(std::string_view str, int64_t pos) {
    // Positions here are bytes from 1, with no regard to character starts.
    if (pos < 1 || pos > static_cast<int64_t>(str.size())) return 0;
    return static_cast<unsigned char>(str[static_cast<std::size_t>(pos - 1)]);
}

std::string string_set_byte_at(std::string_view str, int64_t pos, int64_t byte) {
    std::string out(str);
    if (pos >= 1 && pos <= static_cast<int64_t>(out.size()))
        out[static_cast<std::size_t>(pos - 1)] = static_cast<char>(static_cast<unsigned char>(byte & 0xFF));
    return out;
}

double string_to_real(std::string_view str) {
    double value = 0.0;
    // parse_leading_number reports whether a number was read; a failure becomes a PlatformError
    // that quotes the text.
    if (!parse_leading_number(str, value))
        throw PlatformError(fmt::format("unable to convert string \"{}\" to number", str));
    return value;
}

std::string string_format(double value, int64_t total, int64_t decimals) {
    total = std::max<int64_t>(total, 0);
    decimals = std::clamp<int64_t>(decimals, 0, 100);
    // The width is only a minimum and fmt aligns numbers right by default: (1.5, 3, 2) gives width
    // 6 and "  1.50".
    const auto width = static_cast<std::size_t>(std::min<int64_t>(total + decimals + 1, 1000));
    // Non-finite values use real_to_string's text, right-aligned explicitly because fmt aligns
    // strings left by default.
    if (!std::isfinite(value)) return fmt::format("{:>{}}", real_to_string(value), width);
    return fmt::format("{:{}.{}f}", value, width, static_cast<int>(decimals));
}

}  // namespace engine
