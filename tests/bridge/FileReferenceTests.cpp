#include "bridge/wrappers/folderitemReference.h"
#include "platform/rendo/core/Exceptions.h"
#include "tests/bridge/BridgeTest.h"

#include <fstream>

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

using bridge::folderitemReference;

class FileReferenceTest : public BridgeTest {
protected:
    // A new file of this test's folder.
    fs::path file(const char* name) {
        fs::path path = folder() / name;
        std::ofstream(path) << "contents";
        return path;
    }

    static rendo::Ref<folderitemReference> reference(const fs::path& path, bool useFixedPath) {
        return rendo::New<folderitemReference>(rendo::New<rendo::FolderItem>(path.string()), useFixedPath);
    }

    static bool isFileReference(const folderitemReference& reference) {
        return objc::send<BOOL>(reference.Handle(), "isFileReferenceURL"_sel) == YES;
    }

    // How many of this process's descriptors name the file.
    static int descriptorsOn(const fs::path& path) {
        int count = 0;
        for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
            std::error_code unreadable;
            if (fs::read_symlink(entry.path(), unreadable) == path)
                ++count;
        }
        return count;
    }
};

TEST_F(FileReferenceTest, FixedPathStaysWithThePathAfterARename) {
    const fs::path original = file("draft.txt");
    auto fixed = reference(original, true);
    fs::rename(original, folder() / "final.txt");

    EXPECT_FALSE(isFileReference(*fixed));
    EXPECT_EQ(fixed->nativePath(), original.string());
    EXPECT_EQ(fixed->originalPath(), original.string());
    rendo::String reason = "stale";
    EXPECT_FALSE(fixed->isValid(reason));
    EXPECT_FALSE(reason.IsEmpty());
    EXPECT_NE(reason, "stale");
}

TEST_F(FileReferenceTest, FollowingReferenceTracksARenameAndAMove) {
    const fs::path original = file("draft.txt");
    auto following = reference(original, false);
    const fs::path renamed = folder() / "final.txt";
    fs::rename(original, renamed);

    EXPECT_TRUE(isFileReference(*following));
    EXPECT_EQ(following->nativePath(), renamed.string());
    ASSERT_TRUE(following->folderitemValue());
    EXPECT_EQ(following->folderitemValue()->NativePath(), renamed.string());
    EXPECT_EQ(following->name(), "final.txt");
    rendo::String reason = "stale";
    EXPECT_TRUE(following->isValid(reason));
    EXPECT_EQ(reason, "") << "success clears the error text";

    fs::create_directories(folder() / "archive");
    const fs::path moved = folder() / "archive" / "kept.txt";
    fs::rename(renamed, moved);
    EXPECT_EQ(following->nativePath(), moved.string());
    ASSERT_TRUE(following->folderitemValue());
    EXPECT_EQ(following->folderitemValue()->NativePath(), moved.string());
}

// A following reference may keep the file open to follow it, but look-ups open nothing more and
// nothing stays open once the reference has gone.
TEST_F(FileReferenceTest, AReferenceLeavesNoDescriptorOpenBehindIt) {
    const fs::path path = file("held.txt");
    {
        objc::AutoreleasePool pool;
        auto following = reference(path, false);
        auto fixed = reference(path, true);
        const int held = descriptorsOn(path);
        EXPECT_LE(held, 1);
        rendo::String reason;
        for (int pass = 0; pass < 3; ++pass) {
            EXPECT_EQ(following->nativePath(), path.string());
            EXPECT_EQ(following->name(), "held.txt");
            EXPECT_TRUE(following->isValid(reason));
            EXPECT_TRUE(following->parent());
        }
        EXPECT_EQ(descriptorsOn(path), held);
    }
    EXPECT_EQ(descriptorsOn(path), 0);
}

TEST_F(FileReferenceTest, FileMissingAtCreationKeepsItsPath) {
    const fs::path path = folder() / "later.txt";
    auto later = reference(path, false);
    std::ofstream(path) << "made afterwards";
    fs::rename(path, folder() / "moved.txt");

    EXPECT_FALSE(isFileReference(*later));
    EXPECT_EQ(later->nativePath(), path.string());
}

TEST_F(FileReferenceTest, LostFileFallsBackToTheOriginalPathOnlyWhenReachable) {
    const fs::path path = file("gone.txt");
    auto lost = reference(path, false);
    fs::remove(path);

    EXPECT_EQ(lost->nativePath(), "");
    EXPECT_EQ(lost->folderitemValue(), nullptr);
    EXPECT_FALSE(static_cast<rendo::Ref<rendo::FolderItem>>(*lost));

    std::ofstream(path) << "another file at the same path";
    EXPECT_EQ(lost->nativePath(), path.string());
}

TEST_F(FileReferenceTest, NamesFallBackToTheLastPathComponent) {
    const fs::path path = file("report.txt");
    auto existing = reference(path, true);
    EXPECT_EQ(existing->name(), "report.txt");
    EXPECT_EQ(existing->displayName(), "report.txt");

    auto missing = reference(folder() / "absent.txt", true);
    EXPECT_EQ(missing->name(), "absent.txt");
    EXPECT_EQ(missing->displayName(), "absent.txt");
}

TEST_F(FileReferenceTest, ParentIsAReferenceWithoutAnOriginalPath) {
    auto parent = reference(file("child.txt"), true)->parent();
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->originalPath(), "");
    EXPECT_FALSE(parent->useFixedPath());
    EXPECT_EQ(parent->nativePath(), folder().string());

    EXPECT_EQ(reference(folder() / "absent.txt", true)->parent(), nullptr) << "the look-up fails";
    auto aboveRoot = reference("/", true)->parent();
    ASSERT_TRUE(aboveRoot) << "the look-up succeeds without a URL";
    EXPECT_EQ(aboveRoot->Handle(), nil);
}

TEST_F(FileReferenceTest, NilFileRaises) {
    EXPECT_THROW(folderitemReference(nullptr, false), rendo::NilObjectException);
}

} // namespace
} // namespace kivo::test
