#pragma once

#include "platform/rendo/files/FolderItem.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kivo::test {

// A fresh, empty folder per test inside the sandbox home, with helpers that reach the disk without
// going through the code under test.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(sandboxHome() / "files");
        std::string pattern = (sandboxHome() / "files" / "test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::permissions(m_root, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_root, ignored);
    }

    std::filesystem::path path(const std::string& relative = {}) const {
        return relative.empty() ? m_root : m_root / relative;
    }

    rendo::Ref<rendo::FolderItem> item(const std::string& relative = {}) const {
        return rendo::New<rendo::FolderItem>(rendo::String(path(relative).string()));
    }

    void writeFile(const std::string& relative, const std::string& contents) const {
        std::filesystem::create_directories(path(relative).parent_path());
        std::ofstream(path(relative), std::ios::binary) << contents;
    }

    std::string readFile(const std::string& relative) const {
        std::ifstream file(path(relative), std::ios::binary);
        std::ostringstream contents;
        contents << file.rdbuf();
        return contents.str();
    }

    // Names in a folder of the fixture, sorted; shows leftovers such as temporary files.
    std::vector<std::string> entries(const std::string& relative = {}) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path(relative)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static bool isRoot() { return geteuid() == 0; }

    std::filesystem::path m_root;
};

} // namespace kivo::test
