/*
 * Tests the file helpers against a throwaway folder tree. Each fixture test points the engine's
 * user data area and bundled-files folder at fresh subfolders of a temporary root, writes its
 * inputs into the bundled folder and reads them back through the helpers. Writes go to the user
 * area, and reads of a relative name also find files there. The build-tools values are cached once
 * read, so setup and teardown reload them after moving the folders, and a test that rewrites the
 * build file must reload before the new values apply.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/paths.h"
#include "util/build_env.h"
#include "util/file_helpers.h"
#include "util/line_on_rectangle.h"

namespace {

namespace fs = std::filesystem;
using engine::RValue;
using Lines = std::vector<std::string>;

// A fresh user area and bundled folder for each test.
class FileHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp needs the name to end in six X characters and rewrites them in place, which is
        // why the string's own mutable buffer is passed.
        std::string tmpl = (fs::temp_directory_path() / "qm_util_files_XXXXXX").string();
        // A null result means no folder was made; the assertion stops SetUp before any path below
        // is used.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        fs::create_directories(root_ / "user");
        fs::create_directories(root_ / "bundled");
        engine::set_user_data_dir((root_ / "user").string());
        engine::set_included_files_dir((root_ / "bundled").string());
        // Without this reload, values cached from an earlier test's folder would still answer
        // here.
        qm::build_tools_reload();
    }
    void TearDown() override {
        // The folders are cleared and the cache reloaded before the tree is deleted, so no later
        // test reads values that point into a removed folder.
        engine::set_user_data_dir("");
        engine::set_included_files_dir("");
        qm::build_tools_reload();
        fs::remove_all(root_);
    }
    // Every input lands under the bundled folder, with its subfolders created first, so names like
    // "data/s/c.txt" work directly.
    void put(const std::string& name, const std::string& bytes) {
        const fs::path path = root_ / "bundled" / name;
        fs::create_directories(path.parent_path());
        // Binary mode keeps "\r\n" and NUL bytes exactly as given, which the line and NUL cases
        // depend on.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    fs::path root_;
};

TEST_F(FileHelpers, TextLinesFollowThePlatformLineRules) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // "\r\n" counts as one break, a blank middle line is kept, a final break adds no empty last
    // line, an empty file gives zero lines rather than no value, and a leading signature is
    // dropped.
    const Case cases[] = {
        {"a\r\nb\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a", {"a"}},
        {"", {}},
        {"\xEF\xBB\xBFx\ny", {"x", "y"}},
    };
    // The same file is rewritten on each pass; the stream truncates it, so no earlier case's bytes
    // remain.
    for (const auto& c : cases) {
        put("lines.txt", c.bytes);
        const auto lines = qm::file_read_text_lines("lines.txt");
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(*lines, c.lines) << c.bytes;
    }
    // A missing file gives no value at all, unlike the empty file above, which gives an empty
    // list.
    EXPECT_FALSE(qm::file_read_text_lines("missing.txt").has_value());
}

// An empty file reads as no value, just like a missing one, and reading stops at the first NUL, so
// "x\0y" gives "x".
TEST_F(FileHelpers, WholeStringsStopAtNulAndEmptyFilesReadAsNothing) {
    put("empty.txt", "");
    put("nul.bin", std::string("x\0y", 3));
    put("bom.txt", "\xEF\xBB\xBF" "abc");
    EXPECT_FALSE(qm::file_read_string("empty.txt").has_value());
    EXPECT_FALSE(qm::file_read_string("missing.txt").has_value());
    EXPECT_EQ(qm::file_read_string("nul.bin"), "x");
    // file_read_string keeps a leading signature, while string_from_file drops it unless its
    // second argument is false.
    EXPECT_EQ(qm::file_read_string("bom.txt"), "\xEF\xBB\xBF" "abc");
    EXPECT_EQ(qm::string_from_file("bom.txt"), "abc");
    EXPECT_EQ(qm::string_from_file("bom.txt", false), "\xEF\xBB\xBF" "abc");
    put("sig.txt", "\xEF\xBB\xBF");
    // A file holding only the signature comes back unchanged, so the signature is removed only
    // when something follows it.
    EXPECT_EQ(qm::string_from_file("sig.txt"), "\xEF\xBB\xBF");
}

// Only an array or a struct at the top level counts; a number, a string, null, truncated text or a
// missing file all give undefined.
TEST_F(FileHelpers, JsonReadsOnlyStructsAndArrays) {
    put("array.json", "[1, 2]");
    put("object.json", "{}");
    put("number.json", "3");
    put("string.json", "\"x\"");
    put("null.json", "null");
    put("broken.json", "{\"a\": ");
    EXPECT_EQ(qm::file_read_json("array.json").array_value().size(), 2u);
    EXPECT_EQ(qm::file_read_json("object.json").struct_value().size(), 0u);
    for (const char* name : {"number.json", "string.json", "null.json", "broken.json", "missing.json"}) {
        EXPECT_TRUE(qm::file_read_json(name).is_undefined()) << name;
    }
}

// A JSON file saved with a UTF-8 signature is read, not taken for a missing file.
TEST_F(FileHelpers, JsonWithASignatureReads) {
    put("settings.json", "\xEF\xBB\xBF{\"show_log\": true}");
    const RValue settings = qm::file_read_json("settings.json");
    ASSERT_TRUE(settings.is_struct());
    EXPECT_TRUE(settings.struct_value().get("show_log").truthy());
}

// "out" does not exist in the user area beforehand, yet the write is expected to succeed and the
// reads below find the file.
TEST_F(FileHelpers, WritesRoundTripAndReportFailure) {
    RValue record = RValue::record();
    record.struct_value().set("n", RValue(2.5));
    record.struct_value().set("s", RValue("text"));
    record.struct_value().set("list", RValue::array({RValue(1), RValue("a")}));
    ASSERT_TRUE(qm::file_write_json("out/record.json", record));
    // Compact: no blank and no line break anywhere, no terminator.
    EXPECT_EQ(*qm::file_read_string("out/record.json"), R"({"n":2.5,"s":"text","list":[1.0,"a"]})");
    EXPECT_TRUE(engine::values_equal(RValue(qm::file_read_json("out/record.json").struct_value().get("n")), RValue(2.5)));
    EXPECT_EQ(qm::file_read_json("out/record.json").struct_value().get("list").array_value()[1].string_value(), "a");

    // An empty string still makes a file, of zero bytes.
    EXPECT_TRUE(qm::file_write_string("empty.txt", ""));
    EXPECT_TRUE(fs::exists(root_ / "user" / "empty.txt"));
    EXPECT_EQ(fs::file_size(root_ / "user" / "empty.txt"), 0u);

    // A folder where the file should go: the write fails and says so.
    fs::create_directories(root_ / "user" / "taken.txt");
    EXPECT_FALSE(qm::file_write_string("taken.txt", "x"));
    // A target beneath an existing regular file fails as well, here given as a full path.
    EXPECT_FALSE(qm::file_write_string((root_ / "user" / "empty.txt" / "below.txt").string(), "x"));
}

// The expected order is each folder's matching files by name, then its subfolders by name, each
// walked in full before the next.
TEST_F(FileHelpers, FolderWalkIsDepthFirstWithFilesFirst) {
    put("data/b.json", "");
    put("data/a.txt", "");
    put("data/s/c.txt", "");
    put("data/t/d.txt", "");
    put("data/z.txt", "");
    EXPECT_EQ(qm::file_find_all("data", "*.txt", true),
              (Lines{"data/a.txt", "data/z.txt", "data/s/c.txt", "data/t/d.txt"}));
    // A trailing slash on the folder is accepted, and without recursion only the top folder's
    // files are listed.
    EXPECT_EQ(qm::file_find_all("data/", "*.txt", false), (Lines{"data/a.txt", "data/z.txt"}));
    EXPECT_TRUE(qm::file_find_all("nowhere", "*", true).empty());
    // The callback may walk folders itself: the listing is closed before it is called.
    Lines outer;
    // The inner find_all runs inside the callback; it yields "1" because data/s holds c.txt alone.
    qm::file_foreach("data", "*.json", false, [&](const std::string& path) {
        outer.push_back(path);
        outer.push_back(std::to_string(qm::file_find_all("data/s", "*", false).size()));
    });
    EXPECT_EQ(outer, (Lines{"data/b.json", "1"}));
}

// Either slash splits folders and only the last extension goes: "c.tar.gz" gives "c.tar" and
// "name." gives "name". A leading-dot name gives an empty stem, while a path ending in a separator
// or an empty path gives no value.
TEST(FilePaths, Stems) {
    struct Case {
        std::string path;
        std::optional<std::string> stem;
    };
    const Case cases[] = {
        {"levels/level_01.txt", "level_01"}, {"a\\b\\c.tar.gz", "c.tar"}, {"readme", "readme"},
        {"name.", "name"},                   {".hidden", ""},             {"levels/", std::nullopt},
        {"", std::nullopt},                  {"my.dir/readme", "readme"}, {"a\\", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(qm::file_path_get_stem(c.path), c.stem) << c.path;
}

TEST_F(FileHelpers, BuildTimeValues) {
    // A value keeps every "=" after the first, CRLF ends are trimmed, spaces around names and
    // values stay, and a line without "=" is skipped.
    put(std::string(qm::build_tools_env_file),
        "A=B=C\r\n x = y \nA2=1\nA2=2\n=empty name\nno equals\nYYprojectDir=\n");
    EXPECT_EQ(qm::build_tools_get_env_var("A"), "B=C");
    EXPECT_EQ(qm::build_tools_get_env_var(" x "), " y ");
    // The later of two lines with the same name wins.
    EXPECT_EQ(qm::build_tools_get_env_var("A2"), "2");
    EXPECT_EQ(qm::build_tools_get_env_var(""), "empty name");
    EXPECT_FALSE(qm::build_tools_get_env_var("no equals").has_value());
    // YYprojectDir is set but empty, so only "/datafiles/" is put in front.
    EXPECT_EQ(qm::make_included_file_filename("x"), "/datafiles/x");
    const auto* names = &qm::build_tools_get_env_var_names();
    // Five names remain: "A", " x ", "A2", the empty name and "YYprojectDir"; the repeated "A2"
    // counts once.
    EXPECT_EQ(names->size(), 5u);
    // Both calls return the same cached list object.
    EXPECT_EQ(names, &qm::build_tools_get_env_var_names());
}

TEST_F(FileHelpers, WithoutTheBuildFileIncludedNamesStayBare) {
    EXPECT_FALSE(qm::build_tools_get_env_var("YYprojectDir").has_value());
    EXPECT_TRUE(qm::build_tools_get_env_var_names().empty());
    EXPECT_EQ(qm::make_included_file_filename("configurations.json"), "configurations.json");
    put(std::string(qm::build_tools_env_file), "YYprojectDir=/p\n");
    // The file written after the cache was filled is not seen until the reload below.
    EXPECT_EQ(qm::make_included_file_filename("configurations.json"), "configurations.json");  // read once
    qm::build_tools_reload();
    EXPECT_EQ(qm::make_included_file_filename("configurations.json"), "/p/datafiles/configurations.json");
}

// The file the build writes among the included files describes the build and names no folder, so that included
// files keep being read from the per-user data area first. It lies in the build's own data folder, not in the
// source tree, so that builds configured from one checkout keep their own values.
TEST_F(FileHelpers, TheBuildsOwnFileNamesNoFolder) {
    // The build's own file must not appear in the source tree's datafiles folder.
    EXPECT_FALSE(fs::exists(fs::path(QM_SOURCE_DIR) / "datafiles" / std::string(qm::build_tools_env_file)))
        << "building wrote into the source tree";
    engine::set_included_files_dir(QM_BUILD_DATAFILES);
    EXPECT_TRUE(fs::exists(fs::path(QM_BUILD_DATAFILES) / "configurations.json"));  // the bundled files are there
    const auto& names = qm::build_tools_get_env_var_names();
    ASSERT_FALSE(names.empty()) << "the build writes " << qm::build_tools_env_file << " into " << QM_BUILD_DATAFILES;
    EXPECT_EQ(qm::build_tools_get_env_var("QM_VERSION"), "1.0.0");
    EXPECT_EQ(qm::build_tools_get_env_var("QM_BUILD_CONFIGURATION"), QM_BUILD_CONFIGURATION);
    // No value may contain either path separator, which would name a folder.
    for (const std::string& name : names) {
        const std::string value = qm::build_tools_get_env_var(name).value_or("");
        EXPECT_EQ(value.find('/'), std::string::npos) << name << "=" << value;
        EXPECT_EQ(value.find('\\'), std::string::npos) << name << "=" << value;
    }
    EXPECT_FALSE(qm::build_tools_get_env_var("YYprojectDir").has_value());
    EXPECT_EQ(qm::make_included_file_filename("configurations.json"), "configurations.json");
}

// The three calls expect three different results from line_on_rectangle, one per placement named
// in the test.
TEST(LineOnRectangle, SegmentsThroughBesideAndAroundARectangle) {
    EXPECT_EQ(qm::line_on_rectangle(0, 5, 20, 5, 5, 0, 10, 10), 2);
    EXPECT_EQ(qm::line_on_rectangle(0, 50, 20, 50, 5, 0, 10, 10), 0);
    EXPECT_EQ(qm::line_on_rectangle(0, 0, 20, 0, 20, 0.5, 20, 0.5), 1);
}

}  // namespace
