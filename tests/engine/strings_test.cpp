/*
 * Tests the engine's string functions against fixed inputs. They count characters as UTF-8 code
 * points and use 1-based positions that are clipped rather than rejected. Case and character-class
 * functions touch only ASCII. The file also covers character and byte codes, whole-text number
 * parsing, and fixed-width number formatting. The tests share no state; each one only calls the
 * functions and compares results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/rvalue.h"
#include "engine/strings.h"

namespace {

using namespace engine;

// "é" is two bytes, "€" three and "😀" four: positions must count each as one character.
const std::string kMixed = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80z";  // a é € 😀 z

// kMixed holds 1+2+3+4+1 = 11 bytes but only 5 characters, so positions 1 to 5 each give one whole
// sequence and 0 or 6 give "".
TEST(Strings, LengthAndCharAtCountCodePoints) {
    EXPECT_EQ(string_length(""), 0);
    EXPECT_EQ(string_length(kMixed), 5);
    EXPECT_EQ(string_byte_length(kMixed), 11);
    EXPECT_EQ(string_char_at(kMixed, 1), "a");
    EXPECT_EQ(string_char_at(kMixed, 3), "\xe2\x82\xac");
    EXPECT_EQ(string_char_at(kMixed, 4), "\xf0\x9f\x98\x80");
    EXPECT_EQ(string_char_at(kMixed, 5), "z");
    EXPECT_EQ(string_char_at(kMixed, 0), "");
    EXPECT_EQ(string_char_at(kMixed, 6), "");
    // A stray continuation byte and a cut sequence count as one character each.
    EXPECT_EQ(string_length("a\x80" "b\xe2\x82"), 5);
    // In "a\x80b" the stray byte is character 2, so "b" is at position 3.
    EXPECT_EQ(string_char_at("a\x80" "b", 3), "b");
}

// A start below 1 is moved to 1 without shortening the count ({0,2} and {-5,2} both give "ab"). A
// count reaching past the end stops at the end ({4,10} gives "def"). A start past the end, or a
// count of zero or less, gives "".
TEST(Strings, CopyClipsLikeThePlatform) {
    struct Case {
        int64_t start;
        int64_t count;
        const char* expected;
    };
    const Case cases[] = {
        {1, 3, "abc"}, {0, 2, "ab"}, {-5, 2, "ab"}, {2, -1, ""}, {4, 10, "def"},
        {6, 1, "f"},   {7, 1, ""},   {99, 3, ""},   {3, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(string_copy("abcdef", c.start, c.count), c.expected) << c.start << "," << c.count;
    // Characters 2 and 3 of kMixed are é (2 bytes) and € (3 bytes), so the copy is those 5 bytes.
    EXPECT_EQ(string_copy(kMixed, 2, 2), "\xc3\xa9\xe2\x82\xac");
}

// A result of 0 means no match, including for an empty needle or haystack. Searching "abcb" for
// "b" from 2 finds the b at 2, and from 3 finds the one at 4. The backward search from 3 finds the
// b at 2. Counting is non-overlapping: "aa" fits twice in "aaaaa".
TEST(Strings, PositionsAndCounts) {
    EXPECT_EQ(string_pos("b", "abcb"), 2);
    EXPECT_EQ(string_pos("", "abc"), 0);
    EXPECT_EQ(string_pos("a", ""), 0);
    EXPECT_EQ(string_pos("x", "abc"), 0);
    EXPECT_EQ(string_pos("z", kMixed), 5);
    EXPECT_EQ(string_pos_ext("b", "abcb", 3), 4);
    EXPECT_EQ(string_pos_ext("b", "abcb", 2), 2);
    EXPECT_EQ(string_last_pos("b", "abcb"), 4);
    EXPECT_EQ(string_last_pos("//", "a///"), 3);  // overlapping: the last start wins
    EXPECT_EQ(string_last_pos("\xe2\x82\xac", kMixed), 3);
    EXPECT_EQ(string_last_pos("", "abc"), 0);
    EXPECT_EQ(string_last_pos_ext("b", "abcb", 3), 2);
    EXPECT_EQ(string_count("aa", "aaaaa"), 2);
    EXPECT_EQ(string_count("", "abc"), 0);
    EXPECT_EQ(string_count("\xc3\xa9", "\xc3\xa9x\xc3\xa9"), 2);
}

// Deleting 3 characters from position 2 removes "bcd". A start of 0 acts as 1, and a count past
// the end stops at the end. Inserting at p places the text before character p, and any p past the
// last character appends. string_replace changes only the first match. string_replace_all scans
// left to right without overlap, so "aaa" gives "ba", and it leaves the text as it is for an empty
// needle. A bare "#" becomes a newline, while "\#" becomes a plain "#".
TEST(Strings, EditingFunctions) {
    EXPECT_EQ(string_delete("abcdef", 2, 3), "aef");
    EXPECT_EQ(string_delete("abcdef", 0, 2), "cdef");
    EXPECT_EQ(string_delete("abcdef", 5, 10), "abcd");
    EXPECT_EQ(string_delete("abc", 2, -1), "abc");
    EXPECT_EQ(string_delete(kMixed, 2, 3), "az");
    EXPECT_EQ(string_insert("XY", "abc", 2), "aXYbc");
    EXPECT_EQ(string_insert("XY", "abc", 0), "XYabc");
    EXPECT_EQ(string_insert("XY", "abc", 4), "abcXY");
    EXPECT_EQ(string_insert("XY", "abc", 99), "abcXY");
    EXPECT_EQ(string_insert("!", kMixed, 5), "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80!z");
    EXPECT_EQ(string_replace("a.b.c", ".", "/"), "a/b.c");
    EXPECT_EQ(string_replace_all("a\\b\\c", "\\", "/"), "a/b/c");
    EXPECT_EQ(string_replace_all("aaa", "aa", "b"), "ba");
    EXPECT_EQ(string_replace_all("abc", "", "x"), "abc");
    EXPECT_EQ(string_repeat("ab", 3), "ababab");
    EXPECT_EQ(string_repeat("ab", 0), "");
    EXPECT_EQ(string_repeat("ab", -2), "");
    EXPECT_EQ(string_hash_to_newline("a#b\\#c"), "a\nb#c");
}

TEST(Strings, AsciiOnlyClassesAndCase) {
    EXPECT_EQ(string_upper("ab\xc3\xa9z"), "AB\xc3\xa9Z");  // é is not ASCII and stays
    EXPECT_EQ(string_lower("AB\xc3\x89Z"), "ab\xc3\x89z");
    EXPECT_EQ(string_digits("a1.5\xd9\xa3x9"), "159");  // an Arabic-Indic digit is not a digit here
    EXPECT_EQ(string_letters("a1_B\xc3\xa9z"), "aBz");
    EXPECT_EQ(string_lettersdigits("a1_B-2"), "a1B2");
}

// ord reads the first code point, and gives 0 for "". string_ord_at gives -1 past the last
// character. chr gives "" for 0, for a surrogate and for anything above 0x10FFFF. string_byte_at
// counts bytes from 1: byte 2 of kMixed is the first byte of é, and byte 12 lies past its 11
// bytes, so it gives 0. Setting a byte past the end leaves the text unchanged.
TEST(Strings, CharacterCodes) {
    EXPECT_EQ(ord("A"), 65);
    EXPECT_EQ(ord("\xe2\x82\xac"), 0x20AC);
    EXPECT_EQ(ord("\xf0\x9f\x98\x80"), 0x1F600);
    EXPECT_EQ(ord(""), 0);
    EXPECT_EQ(string_ord_at(kMixed, 2), 0xE9);
    EXPECT_EQ(string_ord_at(kMixed, 6), -1);
    for (int64_t code : {0x41, 0xE9, 0x20AC, 0x1F600}) EXPECT_EQ(ord(chr(code)), code);
    EXPECT_EQ(chr(0), "");
    EXPECT_EQ(chr(0xD800), "");
    EXPECT_EQ(chr(0x110000), "");
    EXPECT_EQ(string_byte_at(kMixed, 2), 0xC3);
    EXPECT_EQ(string_byte_at(kMixed, 12), 0);
    EXPECT_EQ(string_set_byte_at("abc", 2, 'X'), "aXc");
    EXPECT_EQ(string_set_byte_at("abc", 4, 'X'), "abc");
    EXPECT_EQ(ansi_char(0x141), "A");
}

// A whole-text number: what a parameter must hold to be taken as a number at all.
TEST(Strings, WholeNumberTexts) {
    // Surrounding blanks, a sign and a leading dot are accepted. Trailing text, an inner blank, an
    // overflowing exponent, hex, "nan" and an exponent with no digits are rejected.
    struct Case {
        const char* text;
        bool number;
        double value;
    };
    const Case cases[] = {
        {"42", true, 42},        {" -1.5e3\t", true, -1500}, {"+7", true, 7},      {".5", true, 0.5},
        {"-100000", true, -1e5}, {"42abc", false, 0},         {"abc", false, 0},    {"", false, 0},
        {" ", false, 0},         {"4 2", false, 0},           {"1e999", false, 0},  {"0x10", false, 0},
        {"nan", false, 0},       {"1e", false, 0},
    };
    for (const Case& c : cases) {
        // The value starts at -1, so a rejected text can be seen to leave it untouched.
        double value = -1;
        EXPECT_EQ(parse_whole_number(c.text, value), c.number) << '"' << c.text << '"';
        EXPECT_EQ(value, c.number ? c.value : -1) << c.text;  // untouched when no number
    }
}

// Unlike parse_whole_number, string_to_real takes a leading number and ignores the rest ("12abc"
// gives 12), and it throws PlatformError when no number starts the text. The output is padded to
// width + decimals + 1 characters: width 3 with 2 decimals pads to 6 ("  1.50", "   NaN"). With 0
// decimals, width 2 pads to 3. A longer number is never cut, and negative arguments act as 0,
// giving a field of 1 ("7").
TEST(Strings, RealAndFormat) {
    EXPECT_EQ(string_to_real("3.5"), 3.5);
    EXPECT_EQ(string_to_real(" 12abc"), 12.0);
    EXPECT_THROW(string_to_real("."), PlatformError);
    EXPECT_EQ(string_format(1.5, 3, 2), "  1.50");
    EXPECT_EQ(string_format(-1.5, 3, 2), " -1.50");
    EXPECT_EQ(string_format(12345.678, 3, 2), "12345.68");
    EXPECT_EQ(string_format(2.5, 2, 0), "  2");  // "%3.0f": ties to even, like the C library
    EXPECT_EQ(string_format(7.0, -4, -1), "7");
    EXPECT_EQ(string_format(std::numeric_limits<double>::quiet_NaN(), 3, 2), "   NaN");
}

}  // namespace
