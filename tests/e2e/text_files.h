// Whole-file reads and writes for tests that run the program or a tool and look at the files it leaves.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test {

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_file(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The rows of a results CSV: each ends with one carriage return.
inline int count_csv_rows(const std::string& csv) {
    int rows = 0;
    for (char ch : csv) rows += ch == '\r' ? 1 : 0;
    return rows;
}

}  // namespace test
