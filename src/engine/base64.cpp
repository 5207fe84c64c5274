/*
 * Converts bytes to standard Base64 text and back. Encoding turns each three input bytes into four
 * characters and pads the tail with "=". Decoding strips up to two trailing "=" and checks the
 * length. It then feeds each character's six bits into a bit buffer and emits a byte whenever
 * eight bits are ready. Invalid text raises PlatformError through one helper.
 */
#include "engine/base64.h"

#include <array>
#include <cstdint>

#include "engine/rvalue.h"

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every byte outside the alphabet maps to -1, which base64_decode rejects; "=" is among them, so
// padding anywhere but the end fails.
constexpr std::array<int8_t, 256> decode_table() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr auto kDecode = decode_table();

[[noreturn]] void invalid() { throw PlatformError("base64_decode: the text is not valid Base64."); }

}  // namespace

std::string base64_encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t n = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    // One leftover byte (8 bits) gives two characters and "==", and two leftover bytes (16 bits)
    // give three characters and one "=".
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string base64_decode(std::string_view text) {
    std::size_t length = text.size();
    // Up to two "=" may end the text, and only when they complete a group of four.
    std::size_t padding = 0;
    while (length > 0 && text[length - 1] == '=' && padding < 2) {
        --length;
        ++padding;
    }
    if (padding > 0 && text.size() % 4 != 0) invalid();
    // Each character carries 6 bits, so a group tail of 2 or 3 characters yields 1 or 2 bytes, but
    // a lone character (6 bits) cannot make a byte.
    if (length % 4 == 1) invalid();

    std::string out;
    out.reserve(length / 4 * 3 + 2);
    uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const int8_t v = kDecode[static_cast<unsigned char>(text[i])];
        if (v < 0) invalid();
        buffer = buffer << 6 | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // Only the low 8 bits below the unconsumed remainder are taken, so bits shifted out of
            // the top of the 32-bit buffer do not matter.
            out += static_cast<char>(buffer >> bits & 0xFF);
        }
    }
    return out;
}

}  // namespace engine
