// FolderItem against the disk: listing, creating, deleting, renaming, moving, copying, aliases and
// the errors of each.

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/FolderItem.h"
#include "tests/rendo/files/FilesFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class FolderItemDiskTest : public kivo::test::FilesTest {
protected:
    // Runs `operation`, which must raise IOException with `error`, and checks that the item recorded it.
    static void expectIOError(const std::function<void()>& operation, int error,
                              const rendo::FolderItem& recorder) {
        try {
            operation();
            ADD_FAILURE() << "no IOException";
        } catch (const rendo::IOException& exception) {
            EXPECT_EQ(exception.ErrorNumber(), error) << exception.Message().bytes();
            EXPECT_EQ(recorder.LastErrorCode(), error);
        }
    }

    static std::vector<std::string> names(const std::vector<rendo::Ref<rendo::FolderItem>>& items) {
        std::vector<std::string> result;
        for (const auto& item : items)
            result.push_back(item->Name().bytes());
        return result;
    }
};

TEST_F(FolderItemDiskTest, ListsEveryEntrySortedByName) {
    writeFile("b.txt", "");
    writeFile("a.txt", "");
    writeFile(".hidden", "");
    fs::create_directory(path("sub"));
    auto folder = item();

    const auto children = folder->Children();
    EXPECT_EQ(names(children), (std::vector<std::string> { ".hidden", "a.txt", "b.txt", "sub" }));
    EXPECT_FALSE(children[0]->Visible());
    EXPECT_TRUE(children[3]->IsFolder());
    EXPECT_EQ(folder->Count(), 4);
    EXPECT_EQ(folder->ChildAt(1)->Name().bytes(), "a.txt");
    EXPECT_THROW(folder->ChildAt(4), rendo::OutOfBoundsException);
    EXPECT_THROW(folder->ChildAt(-1), rendo::OutOfBoundsException);
}

TEST_F(FolderItemDiskTest, ListingWhatIsNoFolderRaisesTheSystemError) {
    writeFile("file", "x");
    auto file = item("file");
    auto missing = item("missing");
    expectIOError([&] { file->Children(); }, ENOTDIR, *file);
    expectIOError([&] { missing->Count(); }, ENOENT, *missing);
    item()->Count();
    EXPECT_EQ(item()->LastErrorCode(), 0);
}

TEST_F(FolderItemDiskTest, ErrorMessagesNameThePathAndTheReason) {
    auto missing = item("missing folder");
    try {
        missing->Children();
        FAIL();
    } catch (const rendo::IOException& error) {
        EXPECT_NE(error.Message().bytes().find(path("missing folder").string()), std::string::npos);
        EXPECT_NE(error.Message().bytes().find("No such file or directory"), std::string::npos);
    }
}

TEST_F(FolderItemDiskTest, LastErrorCodeReturnsToZeroAfterASuccess) {
    auto folder = item("new");
    expectIOError([&] { folder->Delete(); }, ENOENT, *folder);
    folder->CreateAsFolder();
    EXPECT_EQ(folder->LastErrorCode(), 0);
}

TEST_F(FolderItemDiskTest, CreateAsFolderAcceptsAnExistingFolderOnly) {
    auto folder = item("made");
    folder->CreateAsFolder();
    EXPECT_TRUE(folder->IsFolder());
    folder->CreateAsFolder();
    EXPECT_EQ(folder->LastErrorCode(), 0);

    writeFile("file", "keep");
    auto file = item("file");
    expectIOError([&] { file->CreateAsFolder(); }, EEXIST, *file);
    EXPECT_EQ(readFile("file"), "keep");
    auto deep = item("missing/deeper");
    expectIOError([&] { deep->CreateAsFolder(); }, ENOENT, *deep);
}

TEST_F(FolderItemDiskTest, DeleteRemovesFilesAndEmptyFoldersOnly) {
    writeFile("file", "x");
    writeFile("full/inside", "x");
    fs::create_directory(path("empty"));

    item("file")->Delete();
    item("empty")->Remove();
    EXPECT_EQ(entries(), std::vector<std::string> { "full" });
    auto full = item("full");
    expectIOError([&] { full->Delete(); }, ENOTEMPTY, *full);
    EXPECT_EQ(readFile("full/inside"), "x");
}

TEST_F(FolderItemDiskTest, DeleteRecursiveRemovesLinksButNeverWhatTheyPointAt) {
    writeFile("outside/precious", "keep");
    writeFile("tree/a/b/file", "x");
    fs::create_directory_symlink(path("outside"), path("tree/a/link-to-outside"));
    fs::create_directory_symlink(path("outside"), path("link-to-outside"));

    item("tree")->DeleteRecursive();
    item("link-to-outside")->DeleteRecursive();
    EXPECT_EQ(entries(), std::vector<std::string> { "outside" });
    EXPECT_EQ(readFile("outside/precious"), "keep");
}

TEST_F(FolderItemDiskTest, SetNameRenamesOnDiskWithoutReplacing) {
    writeFile("old.txt", "one");
    writeFile("taken.txt", "two");
    auto file = item("old.txt");

    file->setName("new name.txt");
    EXPECT_EQ(*file, *item("new name.txt"));
    EXPECT_EQ(readFile("new name.txt"), "one");

    expectIOError([&] { file->setName("taken.txt"); }, EEXIST, *file);
    EXPECT_EQ(readFile("taken.txt"), "two");
    EXPECT_EQ(readFile("new name.txt"), "one");
    EXPECT_THROW(file->setName("../escaped.txt"), rendo::InvalidArgumentException);
}

TEST_F(FolderItemDiskTest, SetNameChangesOnlyLetterCaseToo) {
    writeFile("readme", "x");
    auto file = item("readme");
    file->setName("README");
    EXPECT_EQ(entries(), std::vector<std::string> { "README" });
}

TEST_F(FolderItemDiskTest, MoveToGoesIntoAFolderOrToANewPath) {
    writeFile("file.txt", "data");
    fs::create_directory(path("into"));
    auto file = item("file.txt");

    file->MoveTo(item("into"));
    EXPECT_EQ(*file, *item("into/file.txt"));
    file->MoveTo(item("renamed.txt"));
    EXPECT_EQ(*file, *item("renamed.txt"));
    EXPECT_EQ(readFile("renamed.txt"), "data");
    EXPECT_EQ(entries(), (std::vector<std::string> { "into", "renamed.txt" }));
}

TEST_F(FolderItemDiskTest, MoveToNeverReplacesAndRefusesToMoveAFolderIntoItself) {
    writeFile("a.txt", "a");
    writeFile("b.txt", "b");
    fs::create_directory(path("folder"));
    auto a = item("a.txt");
    expectIOError([&] { a->MoveTo(item("b.txt")); }, EEXIST, *a);
    EXPECT_EQ(readFile("b.txt"), "b");
    EXPECT_EQ(*a, *item("a.txt"));

    auto folder = item("folder");
    expectIOError([&] { folder->MoveTo(item("folder/inner")); }, EINVAL, *folder);
}

TEST_F(FolderItemDiskTest, MoveToAnotherFileSystemCopiesThenRemoves) {
    std::string other = "/dev/shm/kivo-move-XXXXXX";
    struct stat here {
    }, there {};
    if (stat("/dev/shm", &there) != 0 || stat(path().c_str(), &here) != 0 || here.st_dev == there.st_dev ||
        !mkdtemp(other.data()))
        GTEST_SKIP() << "no second file system to move to";
    writeFile("tree/sub/file", "data");
    fs::create_symlink("sub/file", path("tree/link"));

    auto tree = item("tree");
    tree->MoveTo(rendo::New<rendo::FolderItem>(rendo::String(other)));
    EXPECT_EQ(tree->NativePath().bytes(), other + "/tree");
    EXPECT_FALSE(fs::exists(path("tree")));
    EXPECT_TRUE(fs::is_symlink(other + "/tree/link"));
    std::ifstream moved(other + "/tree/sub/file");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(moved), {}), "data");
    fs::remove_all(other);
}

TEST_F(FolderItemDiskTest, CopyToCopiesATreeWithModesAndLinks) {
    writeFile("tree/script.sh", "#!/bin/sh\n");
    fs::permissions(path("tree/script.sh"), fs::perms(0750));
    writeFile("tree/sub/data", "payload");
    fs::create_symlink("sub/data", path("tree/link"));

    auto copy = item("tree")->CopyTo(item("copy"));
    EXPECT_EQ(*copy, *item("copy"));
    EXPECT_EQ(readFile("copy/sub/data"), "payload");
    EXPECT_EQ(fs::status(path("copy/script.sh")).permissions(), fs::perms(0750));
    EXPECT_TRUE(fs::is_symlink(path("copy/link")));
    EXPECT_EQ(fs::read_symlink(path("copy/link")), "sub/data");
    EXPECT_EQ(readFile("tree/sub/data"), "payload");
}

TEST_F(FolderItemDiskTest, CopyToRefusesExistingTargetsAndItsOwnInside) {
    writeFile("a.txt", "a");
    writeFile("folder/b.txt", "b");
    auto a = item("a.txt");
    expectIOError([&] { a->CopyTo(item("folder/b.txt")); }, EEXIST, *a);
    EXPECT_EQ(readFile("folder/b.txt"), "b");

    auto folder = item("folder");
    expectIOError([&] { folder->CopyTo(item("folder/nested")); }, EINVAL, *folder);
    EXPECT_EQ(entries("folder"), std::vector<std::string> { "b.txt" });
}

TEST_F(FolderItemDiskTest, AFailedCopyLeavesNothingBehind) {
    writeFile("tree/a", "a");
    writeFile("tree/z", "z");
    fs::create_directory(path("out"));
    ASSERT_EQ(mkfifo(path("tree/pipe").c_str(), 0600), 0);

    auto tree = item("tree");
    expectIOError([&] { tree->CopyTo(item("out")); }, ENOTSUP, *tree);
    EXPECT_TRUE(entries("out").empty());
}

TEST_F(FolderItemDiskTest, ASymbolicLinkIsAnAliasThatIsNotFollowedUnlessAsked) {
    writeFile("real/file", "x");
    fs::create_directory_symlink(path("real"), path("alias"));

    auto alias = item("alias");
    EXPECT_TRUE(alias->Exists());
    EXPECT_TRUE(alias->IsAlias());
    EXPECT_FALSE(alias->IsFolder());
    EXPECT_EQ(*alias->Resolve(), *item("real"));
    EXPECT_TRUE(alias->Resolve()->IsFolder());
    rendo::FolderItem resolved(rendo::String(path("alias").string()), true);
    EXPECT_EQ(resolved, *item("real"));
    EXPECT_EQ(names(item()->Children(true)), (std::vector<std::string> { "real", "real" }));

    alias->Delete();
    EXPECT_EQ(entries(), std::vector<std::string> { "real" });
    EXPECT_EQ(readFile("real/file"), "x");
}

TEST_F(FolderItemDiskTest, AliasesResolveHopByHopToTargetsThatNeedNotExist) {
    fs::create_symlink("missing", path("dangling"));
    fs::create_symlink("dangling", path("second"));
    fs::create_symlink("loop-b", path("loop-a"));
    fs::create_symlink("loop-a", path("loop-b"));

    EXPECT_TRUE(item("second")->Exists());
    auto target = item("second")->Resolve();
    EXPECT_EQ(*target, *item("missing"));
    EXPECT_FALSE(target->Exists());
    try {
        rendo::FolderItem(rendo::String(path("loop-a").string()), true);
        FAIL();
    } catch (const rendo::IOException& error) {
        EXPECT_EQ(error.ErrorNumber(), ELOOP);
    }
}

TEST_F(FolderItemDiskTest, LengthCountsTheBytesOfFiles) {
    writeFile("five", "12345");
    fs::create_directory(path("folder"));
    EXPECT_EQ(item("five")->Length(), 5);
    EXPECT_EQ(item("folder")->Length(), 0);
    auto missing = item("missing");
    expectIOError([&] { missing->Length(); }, ENOENT, *missing);
}

TEST_F(FolderItemDiskTest, ModificationDateCanBeSetAndReadBack) {
    writeFile("dated", "x");
    auto file = item("dated");
    file->setModificationDateTime(rendo::New<rendo::DateTime>(2020, 2, 29, 12, 30, 15, 0.0));
    EXPECT_EQ(file->ModificationDateTime()->SQLDateTime().bytes(),
              rendo::New<rendo::DateTime>(2020, 2, 29, 12, 30, 15, 0.0)->SQLDateTime().bytes());
    EXPECT_DOUBLE_EQ(file->ModificationDate()->SecondsFrom1970(), 1582979415.0);
    EXPECT_NE(file->CreationDateTime(), nullptr);
    EXPECT_THROW(file->setModificationDateTime(nullptr), rendo::NilObjectException);
    auto missing = item("missing");
    expectIOError([&] { missing->ModificationDateTime(); }, ENOENT, *missing);
}

TEST_F(FolderItemDiskTest, URLPathOfAFolderEndsWithASlash) {
    fs::create_directory(path("a folder"));
    EXPECT_TRUE(item("a folder")->URLPath().bytes().ends_with("/a%20folder/"));
}

TEST_F(FolderItemDiskTest, AccessFollowsTheFilesPermissions) {
    writeFile("locked", "x");
    fs::permissions(path("locked"), fs::perms::none);
    EXPECT_FALSE(item("missing")->IsReadable());
    if (isRoot())
        GTEST_SKIP() << "root reads and writes whatever the permissions say";
    EXPECT_FALSE(item("locked")->IsReadable());
    EXPECT_FALSE(item("locked")->IsWriteable());
}

} // namespace

TEST_F(FolderItemDiskTest, AHiddenExtensionStaysWithTheFileAndLeavesTheDisplayName) {
    writeFile("Report.txt", "x");
    writeFile("notes", "x");
    auto report = item("Report.txt");
    EXPECT_TRUE(report->ExtensionVisible());
    report->setExtensionVisible(false);
    EXPECT_EQ(report->DisplayName().bytes(), "Report");
    EXPECT_EQ(report->Name().bytes(), "Report.txt");
    EXPECT_FALSE(item("Report.txt")->ExtensionVisible()) << "kept on the file, not the item";
    report->setExtensionVisible(true);
    EXPECT_EQ(report->DisplayName().bytes(), "Report.txt");
    report->setExtensionVisible(true);

    auto plain = item("notes");
    plain->setExtensionVisible(false);
    EXPECT_EQ(plain->DisplayName().bytes(), "notes") << "no extension to hide";

    auto missing = item("missing.txt");
    missing->setExtensionVisible(false);
    EXPECT_TRUE(missing->ExtensionVisible());
    EXPECT_FALSE(fs::exists(path("missing.txt")));
    EXPECT_EQ(missing->LastErrorCode(), 0);
}
