// A test fixture that installs two fresh file roots (user area and included files) in a temporary folder and
// removes them afterwards.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/paths.h"

class TempRootsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qm_roots_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        std::filesystem::create_directories(root_ / "user");
        std::filesystem::create_directories(root_ / "bundled");
        engine::set_user_data_dir((root_ / "user").string());
        engine::set_included_files_dir((root_ / "bundled").string());
    }
    void TearDown() override {
        engine::set_user_data_dir("");
        engine::set_included_files_dir("");
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path root_;
};
