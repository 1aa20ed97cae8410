#include "tests/support/SpecialFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kivo::test {

void makeSpecialFile(const std::filesystem::path& path, SpecialFile kind) {
    std::filesystem::remove_all(path);
    switch (kind) {
    case SpecialFile::Fifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    case SpecialFile::LinkToDevZero:
        std::filesystem::create_symlink("/dev/zero", path);
        break;
    case SpecialFile::Folder:
        std::filesystem::create_directory(path);
        break;
    }
}

} // namespace kivo::test
