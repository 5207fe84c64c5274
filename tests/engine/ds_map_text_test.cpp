/*
 * Tests the text form of a DsMap written by ds_map_to_text and read by ds_map_from_text. A round
 * trip keeps each key, each value with its kind, and the map's order. The text holds only
 * upper-case hex digits, and lower-case digits are read as well. Values that have no text form are
 * refused, and damaged texts raise PlatformError. The last two tests cover the numbered buffers
 * from buffer_create: their ids, existence checks, freeing with reuse, and refused arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/buffers.h"
#include "engine/ds_map_text.h"

namespace {

using engine::DsMap;
using engine::RValue;

// memcmp compares the bytes, so NaN matches itself and -0.0 differs from 0.0, which == cannot
// show.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every value kind the form holds comes back exactly (reals bit for bit), in the map's order.
TEST(DsMapText, ValuesComeBackExactlyInOrder) {
    // The values cover a sum that is not exactly 0.3, negative zero, NaN, negative infinity, the
    // smallest denormal, the lowest int64, a bool, undefined, a four-byte string with an embedded
    // NUL and a high byte, and the empty string.
    const RValue values[] = {RValue(0.1 + 0.2),
                             RValue(-0.0),
                             RValue(std::numeric_limits<double>::quiet_NaN()),
                             RValue(-std::numeric_limits<double>::infinity()),
                             RValue(std::numeric_limits<double>::denorm_min()),
                             RValue::int64(std::numeric_limits<int64_t>::min()),
                             RValue(false),
                             RValue(),
                             RValue(std::string("a\0b\xff", 4)),
                             RValue("")};
    DsMap map;
    for (std::size_t i = 0; i < std::size(values); ++i) {
        std::string key = "k";
        key += std::to_string(i);
        map.set(RValue(key), values[i]);
    }
    // A real key is added last to check that non-string keys keep their kind and place.
    map.set(RValue(-7.25), RValue("number key"));
    const std::string text = engine::ds_map_to_text(map);
    // The whole text is hex digits, upper-case only.
    EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos);

    const DsMap back = engine::ds_map_from_text(text);
    ASSERT_EQ(back.size(), map.size());
    auto it = back.entries().begin();
    for (const auto& [key, value] : map.entries()) {
        const auto& [back_key, back_value] = *it++;
        EXPECT_TRUE(engine::values_equal(back_key, key)) << key.to_string();
        ASSERT_EQ(back_value.kind(), value.kind()) << key.to_string();
        if (value.is_real()) {
            EXPECT_TRUE(same_bits(back_value.real_value(), value.real_value())) << key.to_string();
        } else if (value.is_string()) {
            EXPECT_EQ(back_value.string_value(), value.string_value());
        } else if (!value.is_undefined()) {
            EXPECT_EQ(back_value.to_int64(), value.to_int64()) << key.to_string();
        }
    }
    // Lower-case digits read too.
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Lower-case text reads to the same map, and re-encoding it gives the original upper-case
    // text.
    EXPECT_EQ(engine::ds_map_to_text(engine::ds_map_from_text(lower)), text);
    EXPECT_EQ(engine::ds_map_from_text(engine::ds_map_to_text(DsMap{})).size(), 0u);
}

TEST(DsMapText, ValuesWithoutATextFormAreRefused) {
    // Arrays, records and null pointers are refused both as a value and as a key.
    for (const RValue& v : {RValue::array({RValue(1)}), RValue::record(), RValue(engine::PointerValue::Null)}) {
        DsMap as_value;
        as_value.set(RValue("k"), v);
        EXPECT_THROW(engine::ds_map_to_text(as_value), engine::PlatformError) << v.type_name();
        DsMap as_key;
        as_key.set(v, RValue(0));
        EXPECT_THROW(engine::ds_map_to_text(as_key), engine::PlatformError) << v.type_name();
    }
}

// Damaged or foreign texts raise an error; none is read in part, and a huge count does not make the reader wait.
TEST(DsMapText, DamagedTextsAreRefused) {
    DsMap map;
    map.set(RValue("a"), RValue(1));
    const std::string good = engine::ds_map_to_text(map);
    // In hex characters, the version is the two digits at offset 8, and the entry count is the
    // eight digits after the 12-character header. Each entry then starts with a two-digit tag.
    const std::string header = good.substr(0, 12);  // magic, version, kind
    const char* cases[] = {"", "0", "G0", "QMDS"};
    // Empty, too short and foreign starts are all refused.
    for (const char* bad : cases) EXPECT_THROW(engine::ds_map_from_text(bad), engine::PlatformError) << bad;
    // Refused in turn: text cut short, extra digits, a changed first byte, version 2, a huge count
    // with no entries after it, and tag 09 in the first entry's tag position.
    for (const std::string& bad : {good.substr(0, good.size() - 2), good + "00", "00" + good.substr(2),
                                   header.substr(0, 8) + "02" + header.substr(10) + good.substr(12),  // version 2
                                   header + "FFFFFFFF",                                             // count
                                   header + "01000000" + "09" + good.substr(22)}) {                 // tag 9
        EXPECT_THROW(engine::ds_map_from_text(bad), engine::PlatformError) << bad;
    }
}

TEST(Buffers, CreateExistsDelete) {
    // The arguments are the size, the buffer type and the alignment.
    const int a = engine::buffer_create(1024, engine::buffer_grow, 1);
    const int b = engine::buffer_create(4, engine::buffer_fixed, 4);
    EXPECT_NE(a, b);
    EXPECT_EQ(engine::buffer_get_size(a), 1024);
    EXPECT_EQ(engine::buffer(b).bytes, (std::vector<uint8_t>{0, 0, 0, 0}));
    // A real id is truncated, so b + 0.9 names b. A negative real names no buffer, and a string is
    // not taken as an id.
    EXPECT_TRUE(engine::buffer_exists(RValue(b + 0.9)));
    EXPECT_FALSE(engine::buffer_exists(RValue(-0.5)));
    EXPECT_FALSE(engine::buffer_exists(RValue("0")));
    engine::buffer_delete(a);
    EXPECT_FALSE(engine::buffer_exists(RValue(a)));
    // Deleting a freed id throws rather than being ignored.
    EXPECT_THROW(engine::buffer_delete(a), engine::PlatformError);
    EXPECT_EQ(engine::buffer_create(1, engine::buffer_wrap, 1), a);  // the freed number is given out again
    engine::buffer_delete_all();
    EXPECT_FALSE(engine::buffer_exists(RValue(b)));
}

TEST(Buffers, UnusableArgumentsAreRefused) {
    // Refused: a size of zero, a negative size or NaN; the type numbers 4 and -1; alignments of 0
    // and 2048.
    struct Case {
        double size;
        int type;
        double alignment;
    } cases[] = {{0, engine::buffer_grow, 1},  {-1, engine::buffer_grow, 1}, {std::nan(""), engine::buffer_grow, 1},
                 {8, 4, 1},                    {8, -1, 1},                   {8, engine::buffer_fast, 0},
                 {8, engine::buffer_fast, 2048}};
    for (const Case& c : cases) {
        EXPECT_THROW(engine::buffer_create(c.size, c.type, c.alignment), engine::PlatformError)
            << c.size << " " << c.type << " " << c.alignment;
    }
    // A refused call leaves no buffer behind, checked here at id 0.
    EXPECT_FALSE(engine::buffer_exists(RValue(0)));
}

}  // namespace
