// A fresh per-user data area and included-files folder for each test, removed afterwards, and small helpers to
// put files in them.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "engine/paths.h"

namespace qm::test {

// Each instance makes its own root under the system temp folder, with a user and an included
// subfolder, and points the engine's two data folders at them. The destructor points both engine
// folders back to "" and deletes the tree. Copying is deleted because two owners would reset the
// engine folders and remove the same tree twice.
class TempDataDirs {
public:
    TempDataDirs() {
        // Two random numbers in the folder name make a clash with another test or another running
        // process unlikely.
        std::random_device seed;
        root_ = std::filesystem::temp_directory_path() /
                ("qm_startup_" + std::to_string(seed()) + "_" + std::to_string(seed()));
        std::filesystem::create_directories(root_ / "user");
        std::filesystem::create_directories(root_ / "included");
        engine::set_user_data_dir((root_ / "user").string());
        engine::set_included_files_dir((root_ / "included").string());
    }
    ~TempDataDirs() {
        engine::set_user_data_dir("");
        engine::set_included_files_dir("");
        // The error_code overload keeps a failed removal from throwing in the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempDataDirs(const TempDataDirs&) = delete;
    TempDataDirs& operator=(const TempDataDirs&) = delete;

    std::filesystem::path user() const { return root_ / "user"; }
    std::filesystem::path included() const { return root_ / "included"; }

    // Writes a bundled file (relative name) with exactly `text`.
    void put_included(std::string_view name, std::string_view text) const { put(included() / name, text); }
    void put_user(std::string_view name, std::string_view text) const { put(user() / name, text); }

    // Parent folders are created first so nested names such as "a/auto.json" work. Binary mode
    // writes the bytes without line-ending translation.
    static void put(const std::filesystem::path& path, std::string_view text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // A file that cannot be opened reads as an empty string.
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path root_;
};

}  // namespace qm::test
