/*
 * Tests small format helpers. The ini format is read two ways, by ini_parse_data into nested
 * structs and by IniDocument with find, set and to_text. One ini document at a time is kept open
 * by the ini_open, read, write and ini_close calls. Base64, the date-time number with its parts,
 * and environment variables are also covered. The ini file tests run on TempRootsTest roots, so
 * relative names resolve to the user and bundled areas there.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base64.h"
#include "engine/datetime.h"
#include "engine/environment.h"
#include "engine/files.h"
#include "engine/ini.h"
#include "engine/paths.h"
#include "temp_roots.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

TEST(Ini, ReadingRules) {
    // Keys before any section go into the section named by the empty string. A section that
    // appears again is merged into its first appearance.
    const std::string text =
        "\xEF\xBB\xBF"
        "top = before any section\r\n"
        "[localization]\n"
        "  greeting =  \"  Hello, {name}!  \"  \n"
        "; a comment\n"
        "# another = comment\n"
        "plain=a;b # not a comment inside a value\n"
        "single='quoted'\n"
        "unmatched=\"half\n"
        "empty=\n"
        "no equals sign\n"
        "greeting=Hi again\n"
        "[ other ]\n"
        "k=v\n"
        "[localization]\n"
        "late=merged\n";
    RValue data = ini_parse_data(text);
    ASSERT_TRUE(data.is_struct());
    // Sections are listed in order of first appearance, with the empty-named section first.
    EXPECT_EQ(data.struct_value().names(), (std::vector<std::string>{"", "localization", "other"}));
    const Struct& loc = data.struct_value().get("localization").struct_value();
    // Comment lines and the line without "=" are dropped. greeting keeps its first place even
    // though the later value wins.
    EXPECT_EQ(loc.names(), (std::vector<std::string>{"greeting", "plain", "single", "unmatched", "empty", "late"}));
    EXPECT_EQ(loc.get("greeting").string_value(), "Hi again");  // the later duplicate wins
    // Comment markers inside a value stay part of it.
    EXPECT_EQ(loc.get("plain").string_value(), "a;b # not a comment inside a value");
    EXPECT_EQ(loc.get("single").string_value(), "quoted");
    // Surrounding spaces are trimmed and a matching pair of quotes is removed, keeping the spaces
    // inside; a lone quote stays.
    EXPECT_EQ(loc.get("unmatched").string_value(), "\"half");
    EXPECT_EQ(loc.get("empty").string_value(), "");
    EXPECT_EQ(data.struct_value().get("").struct_value().get("top").string_value(), "before any section");
    EXPECT_EQ(data.struct_value().get("other").struct_value().get("k").string_value(), "v");

    IniDocument doc = IniDocument::parse("[s]\ngreeting =  \"  Hello  \"\n");
    EXPECT_EQ(*doc.find("s", "greeting"), "  Hello  ");
}

TEST(Ini, WrittenTextReadsBackTheSame) {
    // Builds the keys k0, k1 and so on.
    auto key = [](std::size_t i) { return std::string(1, 'k').append(std::to_string(i)); };
    IniDocument doc;
    // Each value would read back differently if written bare: padding, quotes, "=" and the empty
    // string.
    const std::string values[] = {"plain", "  padded  ", "\"quoted\"", "'x", "a=b", "", "ends with quote\""};
    for (std::size_t i = 0; i < std::size(values); ++i) doc.set("s", key(i), values[i]);
    doc.set("t", "k", "v");
    const IniDocument back = IniDocument::parse(doc.to_text());
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const std::string* got = back.find("s", key(i));
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(*got, values[i]) << doc.to_text();
    }
    // Texts that would change the file's structure are refused.
    EXPECT_THROW(doc.set("s", "k", "line\n[evil]\nx=1"), PlatformError);
    // Refused: a newline in a value, "=" in a key, "]" in a section name, and an empty key.
    EXPECT_THROW(doc.set("s", "a=b", "v"), PlatformError);
    EXPECT_THROW(doc.set("s]", "k", "v"), PlatformError);
    EXPECT_THROW(doc.set("s", "", "v"), PlatformError);
}

using IniFile = TempRootsTest;

TEST_F(IniFile, OpenReadWriteClose) {
    // Reading with no document open throws.
    EXPECT_THROW(ini_read_string("s", "s", ""), PlatformError);
    ini_open("debug/obj_window.ini");  // missing: an empty document
    EXPECT_EQ(ini_read_string("s", "s", ""), "");
    EXPECT_FALSE(ini_section_exists("s"));
    ini_write_string("s", "s", "eyJ3eDEiOjF9");
    ini_write_real("n", "x", 2.5);
    EXPECT_TRUE(ini_key_exists("s", "s"));
    EXPECT_EQ(ini_read_real("n", "x", 0), 2.5);
    // A value that is not a number reads as the default.
    EXPECT_EQ(ini_read_real("s", "s", -1), -1);  // not a number: the default
    // ini_close writes the file to the user area and returns its text: sections in creation order,
    // each followed by a blank line.
    EXPECT_EQ(ini_close(), "[s]\ns=eyJ3eDEiOjF9\n\n[n]\nx=2.5\n");
    EXPECT_TRUE(fs::exists(root_ / "user" / "debug" / "obj_window.ini"));

    ini_open("debug/obj_window.ini");
    EXPECT_EQ(ini_read_string("s", "s", "?"), "eyJ3eDEiOjF9");
    ini_section_delete("n");
    ini_key_delete("s", "s");
    ini_close();
    // Reopening shows that the deletions were saved at close.
    ini_open("debug/obj_window.ini");
    EXPECT_EQ(ini_read_string("s", "s", "gone"), "gone");
    ini_close();
    // Closing with no document open throws.
    EXPECT_THROW(ini_close(), PlatformError);

    // A missing file raises FileError.
    EXPECT_THROW(ini_read_file_data("localization/xx.ini"), FileError);
    fs::create_directories(root_ / "bundled" / "localization");
    // A backslash in the value is kept as is, and the backslash in the path is read as a slash.
    std::ofstream(root_ / "bundled" / "localization" / "en.ini") << "[localization]\nhello=Hello\\nthere\n";
    EXPECT_EQ(ini_read_file_data("localization\\en.ini")
                  .struct_value()
                  .get("localization")
                  .struct_value()
                  .get("hello")
                  .string_value(),
              "Hello\\nthere");
}

TEST(Base64, EncodeDecode) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    const Case cases[] = {{"", ""},     {"f", "Zg=="},     {"fo", "Zm8="},         {"foo", "Zm9v"},
                          {":", "Og=="}, {"foobar", "Zm9vYmFy"}, {"user:pa ss", "dXNlcjpwYSBzcw=="}};
    for (const Case& c : cases) {
        EXPECT_EQ(base64_encode(c.plain), c.encoded);
        EXPECT_EQ(base64_decode(c.encoded), c.plain);
    }
    const std::string binary("\x00\xff\xfe\x80", 4);
    EXPECT_EQ(base64_decode(base64_encode(binary)), binary);
    // Four characters "Zm9v" give three bytes, so three characters here give two.
    EXPECT_EQ(base64_decode("Zm8"), "fo");  // missing padding is accepted
    // Refused: a character outside the alphabet, a single character, data after "=", and too much
    // padding.
    for (const char* bad : {"Zm9v!", "Z", "Zg=a", "Zg===", "Z===", "?"}) {
        EXPECT_THROW(base64_decode(bad), PlatformError) << bad;
    }
}

TEST(DateTime, PartsOfADateTime) {
    const double dt = date_create_datetime(2026, 12, 31, 23, 59, 59);
    EXPECT_EQ(date_get_year(dt), 2026);
    EXPECT_EQ(date_get_month(dt), 12);
    EXPECT_EQ(date_get_day(dt), 31);
    EXPECT_EQ(date_get_hour(dt), 23);
    EXPECT_EQ(date_get_minute(dt), 59);
    EXPECT_EQ(date_get_second(dt), 59);
    // Day 0 is 1899-12-30. Worked: 2 days to 1900-01-01, plus 31 for January and 28 for February,
    // gives 61, and noon adds 0.5, so 1900 is not treated as a leap year.
    EXPECT_EQ(date_create_datetime(1899, 12, 30, 0, 0, 0), 0.0);
    EXPECT_EQ(date_create_datetime(1900, 3, 1, 12, 0, 0), 61.5);
    // A leap day and a small second count are split back out exactly.
    const double leap = date_create_datetime(2024, 2, 29, 0, 0, 7);
    EXPECT_EQ(date_get_month(leap), 2);
    EXPECT_EQ(date_get_day(leap), 29);
    EXPECT_EQ(date_get_second(leap), 7);

    // The override fixes the current time until it is cleared with nullopt.
    set_current_datetime_override(dt);
    EXPECT_EQ(date_current_datetime(), dt);
    set_current_datetime_override(std::nullopt);

    // The clock gives local time: compare with the C library's view of now.
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // The year, day and hour are compared with localtime_r, not with UTC.
    const double now = date_current_datetime();
    EXPECT_EQ(date_get_year(now), local.tm_year + 1900);
    EXPECT_EQ(date_get_day(now), local.tm_mday);
    EXPECT_EQ(date_get_hour(now), local.tm_hour);
}

TEST(Environment, Variables) {
    ::setenv("QM_TEST_VARIABLE", "value=1", 1);
    // A value containing "=" comes back whole, and an unset variable reads as the empty string.
    EXPECT_EQ(environment_get_variable("QM_TEST_VARIABLE"), "value=1");
    ::unsetenv("QM_TEST_VARIABLE");
    EXPECT_EQ(environment_get_variable("QM_TEST_VARIABLE"), "");
}

}  // namespace
