/*
 * Tests the engine's file layer on temporary roots from TempRootsTest. Relative names are read
 * from root_/user first and then from root_/bundled, and are written only under root_/user. The
 * tests cover text handles (line reading rules, write, append and misuse), whole-file reads and
 * writes, existence and deletion, the default user folder from XDG_DATA_HOME, and the
 * one-at-a-time directory search. The fixture closes any running search in TearDown, because the
 * search state outlives a single test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/paths.h"
#include "engine/rvalue.h"
#include "temp_roots.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

class FilesTest : public TempRootsTest {
protected:
    void TearDown() override {
        // The search is closed before the parent TearDown removes the roots it may point into.
        file_find_close();
        TempRootsTest::TearDown();
    }
    void put(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        // Binary mode keeps the bytes exact, including CR and NUL.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string get(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> read_lines(const std::string& name) {
        std::vector<std::string> lines;
        int h = file_text_open_read(name);
        EXPECT_GE(h, 0);
        // Each pass reads the rest of a line as a string and then moves to the next line, until
        // end of file.
        while (!file_text_eof(h)) {
            lines.push_back(file_text_read_string(h));
            file_text_readln(h);
        }
        file_text_close(h);
        return lines;
    }
};

TEST_F(FilesTest, TextReaderLineRules) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"a\r\nb\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a", {"a"}},
        {"", {}},
        {"\xEF\xBB\xBFx\ny", {"x", "y"}},
        {"a\rlost\nc", {"a", "c"}},  // a lone CR ends the string but the rest of that line is skipped
        {"\n", {""}},
    };
    // Each case rewrites the same bundled file. The empty file gives no lines, and a lone newline
    // gives one empty line. With three leading bytes dropped, the first line starts at x.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        put(root_ / "bundled" / "t.txt", cases[i].bytes);
        EXPECT_EQ(read_lines("t.txt"), cases[i].lines) << "case " << i;
    }
}

TEST_F(FilesTest, TextHandlesWriteAppendAndRefuseMisuse) {
    // A missing file returns -1 rather than throwing.
    EXPECT_EQ(file_text_open_read("missing.txt"), -1);

    int w = file_text_open_write("logs/run.csv");  // the folder is created
    ASSERT_GE(w, 0);
    // The CR is written as given, not converted.
    file_text_write_string(w, "a;b;\r");
    // Written bytes are visible before the file is closed.
    EXPECT_EQ(get(root_ / "user" / "logs" / "run.csv"), "a;b;\r");
    // writeln adds a newline after the CR, so the file ends "a;b;\r\n", as the check after
    // appending shows.
    file_text_writeln(w);
    file_text_flush(w);
    // A handle opened for writing cannot be read.
    EXPECT_THROW(file_text_read_string(w), PlatformError);
    file_text_close(w);
    // Once closed, a handle is refused, and so is -1.
    EXPECT_THROW(file_text_write_string(w, "x"), PlatformError);
    EXPECT_THROW(file_text_close(-1), PlatformError);

    int a = file_text_open_append("logs/run.csv");
    ASSERT_EQ(a, w);  // the closed handle's number is used again
    file_text_write_string(a, "c");
    file_text_close(a);
    EXPECT_EQ(get(root_ / "user" / "logs" / "run.csv"), "a;b;\r\nc");

    int again = file_text_open_write("logs/run.csv");  // write truncates
    file_text_close(again);
    EXPECT_EQ(get(root_ / "user" / "logs" / "run.csv"), "");

    // A folder where the file should be cannot be opened.
    fs::create_directories(root_ / "user" / "dir.txt");
    // Opening fails with -1 when a folder has the file's name.
    EXPECT_EQ(file_text_open_write("dir.txt"), -1);
}

TEST_F(FilesTest, WholeFileReadAndSafeWrite) {
    // A NUL in the middle of the data: file_read_all returns all three bytes, and text_until_nul
    // stops at the NUL.
    put(root_ / "bundled" / "nul.bin", std::string("x\0y", 3));
    auto data = file_read_all("nul.bin");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->size(), 3u);
    EXPECT_EQ(text_until_nul(*data), "x");
    // A missing name gives an empty result, and so does a folder.
    EXPECT_FALSE(file_read_all("nope.bin"));
    EXPECT_FALSE(file_read_all("."));  // a folder is not a file

    file_write_all("levels\\batch/level_1.txt", "rows");  // "\" read as "/", folders created
    EXPECT_EQ(get(root_ / "user" / "levels" / "batch" / "level_1.txt"), "rows");
    // Writing the empty string replaces the contents.
    file_write_all("levels/batch/level_1.txt", "");
    EXPECT_EQ(get(root_ / "user" / "levels" / "batch" / "level_1.txt"), "");
    // Only the file itself is left: no temporary files.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "user" / "levels" / "batch"), {}), 1);

    // A path through a file cannot be written, and says which path.
    put(root_ / "user" / "plain", "x");
    try {
        // The FileError message contains the part of the path that is a file.
        file_write_all("plain/inner.txt", "y");
        FAIL() << "expected FileError";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("plain"), std::string::npos) << e.what();
    }

    // Appends add bytes exactly, with no separator.
    file_append_all("results.csv", "1;\r");
    file_append_all("results.csv", "2;\r");
    EXPECT_EQ(get(root_ / "user" / "results.csv"), "1;\r2;\r");
}

TEST_F(FilesTest, RootsUserAreaFirstThenIncludedFiles) {
    put(root_ / "bundled" / "configurations.json", "bundled");
    EXPECT_EQ(*file_read_all("configurations.json"), "bundled");
    // The write path is in the user area even while the file exists only among the bundled files.
    EXPECT_EQ(resolve_write_path("configurations.json"), (root_ / "user" / "configurations.json").string());

    file_write_all("configurations.json", "mine");
    EXPECT_EQ(*file_read_all("configurations.json"), "mine");  // the user's copy overrides
    EXPECT_EQ(get(root_ / "bundled" / "configurations.json"), "bundled");

    const std::string absolute = (root_ / "elsewhere.txt").string();
    // An absolute name is used as is, outside the user area.
    file_write_all(absolute, "abs");
    EXPECT_EQ(get(root_ / "elsewhere.txt"), "abs");
    EXPECT_TRUE(file_exists(absolute));
    EXPECT_TRUE(file_exists("configurations.json"));
    EXPECT_FALSE(file_exists("missing.json"));

    // Deleting removes only the user's copy, so the second call finds nothing to delete while the
    // bundled file still exists.
    EXPECT_TRUE(file_delete("configurations.json"));
    EXPECT_FALSE(file_delete("configurations.json"));  // the included file is never deleted
    EXPECT_TRUE(file_exists("configurations.json"));

    EXPECT_FALSE(directory_exists("debug"));
    // Nested folders are created in one call, and file_exists is false for a folder.
    EXPECT_TRUE(directory_create("debug/windows"));
    EXPECT_TRUE(directory_exists("debug"));
    EXPECT_FALSE(file_exists("debug"));

    // An absolute path is kept; a relative one is joined to the working directory.
    EXPECT_EQ(user_given_path("/a/b"), "/a/b");
    EXPECT_EQ(user_given_path("out.csv"), (fs::current_path() / "out.csv").string());
}

TEST_F(FilesTest, DefaultUserAreaFollowsXdg) {
    // An empty setting makes user_data_dir follow the environment.
    set_user_data_dir("");
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    // The program's folder name is appended to XDG_DATA_HOME.
    EXPECT_EQ(user_data_dir(), "/tmp/xdg/Quillmere");
    ::setenv("XDG_DATA_HOME", "relative", 1);  // ignored: not absolute
    // With the relative value ignored, the folder falls back to .local/share under HOME.
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(user_data_dir(), std::string(home) + "/.local/share/Quillmere");
    }
    // Restores the variable so later tests see the environment they started with.
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

TEST_F(FilesTest, DirectorySearch) {
    const fs::path dir = root_ / "bundled" / "levels";
    put(dir / "b.txt", "");
    put(dir / "a.txt", "");
    put(dir / "c.json", "");
    // A folder whose name matches *.txt is listed only when fa_directory is asked for.
    fs::create_directories(dir / "sub.txt");

    auto list = [](const std::string& mask, int attr) {
        std::vector<std::string> names;
        // An empty name ends the search.
        for (std::string n = file_find_first(mask, attr); !n.empty(); n = file_find_next()) names.push_back(n);
        file_find_close();
        return names;
    };
    // Names come back sorted, and a backslash in the mask works like a slash.
    EXPECT_EQ(list("levels/*.txt", 0), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(list("levels\\*", 0), (std::vector<std::string>{"a.txt", "b.txt", "c.json"}));
    EXPECT_EQ(list("levels/*", fa_directory), (std::vector<std::string>{"a.txt", "b.txt", "c.json", "sub.txt"}));
    EXPECT_EQ(list("levels/*.png", 0), std::vector<std::string>{});
    // A folder that does not exist gives no names.
    EXPECT_EQ(list("nowhere/*", 0), std::vector<std::string>{});

    // The user area's copy of the folder adds its names; a name in both is listed once.
    put(root_ / "user" / "levels" / "a.txt", "mine");
    put(root_ / "user" / "levels" / "user_only.txt", "");
    // a.txt appears in both areas but is listed once.
    EXPECT_EQ(list("levels/*.txt", 0), (std::vector<std::string>{"a.txt", "b.txt", "user_only.txt"}));
    // An absolute mask searches only that folder.
    EXPECT_EQ(list((root_ / "user" / "levels").string() + "/*", 0),
              (std::vector<std::string>{"a.txt", "user_only.txt"}));

    // One search at a time: a new search replaces the running one.
    EXPECT_EQ(file_find_first("levels/*.txt", 0), "a.txt");
    // The second file_find_first drops the first search, so the next call continues only the json
    // search.
    EXPECT_EQ(file_find_first("levels/*.json", 0), "c.json");
    EXPECT_EQ(file_find_next(), "");
    file_find_close();
    EXPECT_EQ(file_find_next(), "");
}

}  // namespace
