// A fresh directory of the host for each test, made the current one while
// the test runs, with the file helpers the host tests share.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/platform.h"

class HostDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A valid 8.3 name, so that no alias of it changes while other tests
        // make and remove long names beside it.
        std::string pattern = (std::filesystem::temp_directory_path() / "KHXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        saved = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        for (int i = 0; i < FILE_HANDLES; ++i) plat_close_file(i);
        std::filesystem::current_path(saved);
        std::filesystem::remove_all(dir);
    }
    static void put(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string content(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    std::filesystem::path dir;    // the test's own directory
    std::filesystem::path saved;  // the current directory before the test
};
