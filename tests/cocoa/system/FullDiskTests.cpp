// Every save of the platform on a disk that fills up part-way through the write: the old file stays
// whole, no file appears where none was, nothing is left beside it, and the save answers failure.

#include "platform/cocoa/appkit/services/RecentDocuments.h"
#include "platform/cocoa/foundation/system/AtomicFile.h"
#include "platform/cocoa/foundation/system/NSUserDefaults.h"
#include "platform/cocoa/imageio/ImageIO.h"
#include "tests/cocoa/FoundationTest.h"
#include "tests/cocoa/graphics/GraphicsTest.h"
#include "tests/support/ReadFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sys/mount.h>

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

// Room for a few bytes of the new contents, far less than any of them needs.
constexpr std::int64_t kRoomLeft = 16;
constexpr const char* kOldContents = "the old contents, which must survive a failed save";
constexpr const char* kOldSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>Kept</key><string>a setting worth keeping</string></dict></plist>
)";
constexpr const char* kOldRecentList = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"/>
)";

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool saveUserDefaults(const fs::path& file) {
    cocoa::restartUserDefaultsForTesting();
    id defaults = objc_autorelease(objc::send<id>(objc::send<id>(classNamed("NSUserDefaults"), "alloc"_sel),
                                                  "initWithSuiteName:"_sel, ns(file.stem().string())));
    objc::send<void>(defaults, "setObject:forKey:"_sel, ns("a setting worth keeping"), ns("Setting"));
    return objc::send<BOOL>(defaults, "synchronize"_sel);
}

bool saveData(const fs::path& file) {
    id data =
        objc::send<id>(classNamed("NSData"), "dataWithBytes:length:"_sel,
                       static_cast<const void*>("new contents, longer than the room left"), NSUInteger(39));
    return objc::send<BOOL>(data, "writeToFile:atomically:"_sel, ns(file.string()), NO);
}

bool savePropertyList(const fs::path& file) {
    id list = objc::send<id>(classNamed("NSDictionary"), "dictionaryWithObject:forKey:"_sel, ns("value"),
                             ns("key"));
    return objc::send<BOOL>(list, "writeToFile:atomically:"_sel, ns(file.string()), YES);
}

bool saveImage(const fs::path& file) {
    ContextPtr context = rgbaContext(8, 8);
    ImagePtr image(CGBitmapContextCreateImage(context.get()));
    CGImageDestinationRef destination =
        CGImageDestinationCreateWithURL(ns(file.string()), ns("public.png"), 1, nil);
    CGImageDestinationAddImage(destination, image.get(), nil);
    const bool written = CGImageDestinationFinalize(destination);
    objc_release(cocoa::asId(destination));
    return written;
}

// Adding a document writes the shared list; a list that cannot be written lives on in memory.
bool saveRecentDocuments(const fs::path&) {
    cocoa::services::RecentDocuments recent("KIVO", "'kivo' %u");
    recent.add("file:///home/user/report.txt", "text/plain");
    return !recent.urls(10).isEmpty() &&
           readFile(cocoa::services::RecentDocuments::defaultPath().toStdString()).find("report.txt") !=
               std::string::npos;
}

struct SaveCase {
    const char* name;
    fs::path (*file)();
    bool (*save)(const fs::path&);
    // What the file holds before the save: something the save reads back as sound.
    const char* old { kOldContents };
};

fs::path inSandbox(const char* name) {
    return fs::path(std::getenv("XDG_CONFIG_HOME")) / "fulldisk" / name;
}

const SaveCase kSaves[] = {
    { "user defaults", [] { return fs::path(std::getenv("XDG_CONFIG_HOME")) / "kivo.tests.FullDisk.plist"; },
      &saveUserDefaults, kOldSettings },
    { "data", [] { return inSandbox("data.bin"); }, &saveData },
    { "property list", [] { return inSandbox("list.plist"); }, &savePropertyList },
    { "image export", [] { return inSandbox("export.png"); }, &saveImage },
    { "recent documents",
      [] { return fs::path(cocoa::services::RecentDocuments::defaultPath().toStdString()); },
      &saveRecentDocuments, kOldRecentList },
};

class FullDisk : public FoundationTest, public ::testing::WithParamInterface<SaveCase> {
protected:
    void SetUp() override {
        m_file = GetParam().file();
        fs::create_directories(m_file.parent_path());
        fs::remove(m_file);
    }
    void TearDown() override {
        cocoa::setDiskSpaceForTesting(std::nullopt);
        fs::remove(m_file);
    }

    // The save on a disk with only a few bytes left.
    bool saveOnAFullDisk() {
        const auto before = namesIn(m_file.parent_path());
        cocoa::setDiskSpaceForTesting(kRoomLeft);
        const bool saved = GetParam().save(m_file);
        cocoa::setDiskSpaceForTesting(std::nullopt);
        EXPECT_EQ(namesIn(m_file.parent_path()), before) << "nothing is left beside the file";
        return saved;
    }

    fs::path m_file;
};

// A full disk turned a user-defaults file into an empty one at quit, and the setting was lost.
TEST_P(FullDisk, KeepsTheOldFileWholeAndReportsTheFailure) {
    std::ofstream(m_file) << GetParam().old;
    EXPECT_FALSE(saveOnAFullDisk());
    EXPECT_EQ(readFile(m_file), GetParam().old);
}

TEST_P(FullDisk, MakesNoFileWhereNoneWas) {
    EXPECT_FALSE(saveOnAFullDisk());
    EXPECT_FALSE(fs::exists(m_file));
    EXPECT_TRUE(GetParam().save(m_file)) << "with room again the save goes through";
    EXPECT_GT(fs::file_size(m_file), 0u);
}

INSTANTIATE_TEST_SUITE_P(EverySave, FullDisk, ::testing::ValuesIn(kSaves), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

// The settings stay in memory and the failure is told once, not at every synchronisation.
using FullDiskLog = FoundationTest;

TEST_F(FullDiskLog, AFailedUserDefaultsWriteIsLoggedOnce) {
    const fs::path file = fs::path(std::getenv("XDG_CONFIG_HOME")) / "kivo.tests.FullDiskLog.plist";
    fs::remove(file);
    cocoa::restartUserDefaultsForTesting();
    id defaults = objc_autorelease(objc::send<id>(objc::send<id>(classNamed("NSUserDefaults"), "alloc"_sel),
                                                  "initWithSuiteName:"_sel, ns("kivo.tests.FullDiskLog")));
    objc::send<void>(defaults, "setObject:forKey:"_sel, ns("kept"), ns("Setting"));
    cocoa::setDiskSpaceForTesting(0);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(objc::send<BOOL>(defaults, "synchronize"_sel));
    EXPECT_FALSE(objc::send<BOOL>(defaults, "synchronize"_sel));
    const std::string logged = ::testing::internal::GetCapturedStderr();
    cocoa::setDiskSpaceForTesting(std::nullopt);

    EXPECT_EQ(text(objc::send<id>(defaults, "objectForKey:"_sel, ns("Setting"))), "kept");
    const auto first = logged.find("cannot write");
    ASSERT_NE(first, std::string::npos) << logged;
    EXPECT_EQ(logged.find("cannot write", first + 1), std::string::npos) << logged;
    EXPECT_TRUE(objc::send<BOOL>(defaults, "synchronize"_sel)) << "the changes waited for room";
    EXPECT_TRUE(fs::exists(file));
    fs::remove(file);
}

// The same on a real full file system: a 64 KB tmpfs that a filler has filled up, so the kernel
// itself answers ENOSPC. Mounting needs root; the mount lives in a namespace of this thread's own.
TEST(FullFileSystem, ASaveKeepsTheOldFileAndReportsNoSpace) {
    const fs::path mountPoint = fs::path(std::getenv("XDG_CONFIG_HOME")) / "small-disk";
    fs::create_directories(mountPoint);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "mounting a small file system is not permitted here: " << std::strerror(errno);
    const fs::path file = mountPoint / "settings.plist";
    std::ofstream(file) << kOldContents;
    {
        std::ofstream filler(mountPoint / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size()))
            filler.flush();
    }
    const int failure = cocoa::writeFileAtomically(file.string(), std::string(16 * 1024, 'n'));
    const std::string kept = readFile(file);
    const auto names = namesIn(mountPoint);
    ::umount2(mountPoint.c_str(), MNT_DETACH);

    EXPECT_EQ(failure, ENOSPC) << std::strerror(failure);
    EXPECT_EQ(kept, kOldContents);
    EXPECT_EQ(names, (std::vector<std::string> { "filler", "settings.plist" }));
}

} // namespace
} // namespace kivo::test
