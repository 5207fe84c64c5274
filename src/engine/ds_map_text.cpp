/*
 * Converts a map to and from a text of uppercase hex digit pairs, one pair per byte. The bytes are
 * four magic bytes, a version byte and a kind byte, then a 32-bit pair count, then each key
 * followed by its value. Each value is a tag byte and its payload, with integers least significant
 * byte first. Writer builds the text and Reader takes it apart, throwing PlatformError on any bad
 * digit, tag, length or trailing data. Only undefined, real, string, int64 and bool values can be
 * written.
 */
#include "engine/ds_map_text.h"

#include <cstdint>
#include <cstring>

#include "engine/ds_registry.h"

namespace engine {

namespace {

constexpr char kMagic[4] = {'Q', 'M', 'D', 'S'};
constexpr uint8_t kVersion = 1;
constexpr uint8_t kKindMap = 1;

enum Tag : uint8_t { TagUndefined = 0, TagReal = 1, TagString = 2, TagInt64 = 3, TagBool = 4 };

constexpr const char* kNotMapText = "ds_map_read: the text is not a map's text form.";

class Writer {
public:
    // Two characters per byte, high nibble first: 0xA7 becomes "A7".
    void byte(uint8_t b) {
        static constexpr char digits[] = "0123456789ABCDEF";
        text_ += digits[b >> 4];
        text_ += digits[b & 15];
    }
    // Least significant byte first: 258 becomes bytes 02 01 00 00, written as "02010000".
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) byte(static_cast<uint8_t>(v >> (8 * i)));
    }
    void u64(uint64_t v) {
        for (int i = 0; i < 8; ++i) byte(static_cast<uint8_t>(v >> (8 * i)));
    }
    void bytes(std::string_view s) {
        for (char c : s) byte(static_cast<uint8_t>(c));
    }
    void value(const RValue& v) {
        switch (v.kind()) {
            case Kind::Undefined: byte(TagUndefined); return;
            case Kind::Real: {
                uint64_t bits;
                const double d = v.real_value();
                // Stores the raw 64 bits, so -0, infinities and NaN payloads read back exactly.
                std::memcpy(&bits, &d, sizeof bits);
                byte(TagReal);
                u64(bits);
                return;
            }
            case Kind::String: {
                const std::string& s = v.string_value();
                // The length has to fit the 32-bit length field.
                if (s.size() > UINT32_MAX) throw PlatformError("ds_map_write: a string in the map is too long.");
                byte(TagString);
                u32(static_cast<uint32_t>(s.size()));
                bytes(s);
                return;
            }
            case Kind::Int64: byte(TagInt64); u64(static_cast<uint64_t>(v.int64_value())); return;
            case Kind::Bool: byte(TagBool); byte(v.bool_value() ? 1 : 0); return;
            default:
                throw PlatformError("ds_map_write: a map holding a value of type " + std::string(v.type_name()) +
                                    " cannot be written as text.");
        }
    }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {
        // An odd length cannot be whole digit pairs.
        if (text_.size() % 2 != 0) throw PlatformError(kNotMapText);
    }
    uint8_t byte() {
        if (at_ + 2 > text_.size()) throw PlatformError(kNotMapText);
        const int hi = digit(text_[at_]), lo = digit(text_[at_ + 1]);
        at_ += 2;
        return static_cast<uint8_t>(hi << 4 | lo);
    }
    uint32_t u32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(byte()) << (8 * i);
        return v;
    }
    uint64_t u64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(byte()) << (8 * i);
        return v;
    }
    RValue value() {
        switch (byte()) {
            case TagUndefined: return RValue();
            case TagReal: {
                const uint64_t bits = u64();
                double d;
                std::memcpy(&d, &bits, sizeof d);
                return RValue(d);
            }
            case TagString: {
                const uint32_t n = u32();
                // Checked against what is left before reserve, so a damaged length cannot reserve
                // a huge string.
                if (n > remaining_bytes()) throw PlatformError(kNotMapText);
                std::string s;
                s.reserve(n);
                for (uint32_t i = 0; i < n; ++i) s += static_cast<char>(byte());
                return RValue(std::move(s));
            }
            case TagInt64: return RValue::int64(static_cast<int64_t>(u64()));
            case TagBool: {
                const uint8_t b = byte();
                // Only 0 and 1 are accepted, so each bool has exactly one text form.
                if (b > 1) throw PlatformError(kNotMapText);
                return RValue(b == 1);
            }
            default: throw PlatformError(kNotMapText);
        }
    }
    std::size_t remaining_bytes() const { return (text_.size() - at_) / 2; }
    bool done() const { return at_ == text_.size(); }

private:
    static int digit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        // Lowercase digits are also read, though the writer only emits uppercase.
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        throw PlatformError(kNotMapText);
    }
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::string ds_map_to_text(const DsMap& map) {
    Writer w;
    for (char c : kMagic) w.byte(static_cast<uint8_t>(c));
    w.byte(kVersion);
    w.byte(kKindMap);
    w.u32(static_cast<uint32_t>(map.size()));
    for (const auto& [key, value] : map.entries()) {
        w.value(key);
        w.value(value);
    }
    return w.take();
}

DsMap ds_map_from_text(std::string_view text) {
    Reader r(text);
    for (char c : kMagic)
        if (r.byte() != static_cast<uint8_t>(c)) throw PlatformError(kNotMapText);
    if (r.byte() != kVersion || r.byte() != kKindMap) throw PlatformError(kNotMapText);
    const uint32_t count = r.u32();
    // Each pair takes at least two bytes, so a count beyond that is a damaged text, not a reason to wait.
    if (count > r.remaining_bytes() / 2) throw PlatformError(kNotMapText);
    DsMap map;
    for (uint32_t i = 0; i < count; ++i) {
        // The key is read into its own variable because the order in which function arguments are
        // evaluated is unspecified, and the key must come off the text first.
        RValue key = r.value();
        // A key repeated in the text keeps its first place and takes the later value.
        map.set(key, r.value());
    }
    // Rejects trailing bytes after the last pair.
    if (!r.done()) throw PlatformError(kNotMapText);
    return map;
}

std::string ds_map_write(int id) { return ds_map_to_text(ds_map(id)); }

void ds_map_read(int id, std::string_view text, const RValue& legacy) {
    DsMap& target = ds_map(id);
    // The text is parsed in full before assignment, so a text that throws leaves the target map
    // unchanged.
    target = ds_map_from_text(text);
}

}  // namespace engine
