#include "platform/rendo/app/Application.h"
#include "platform/rendo/app/Bundle.h"
#include "platform/rendo/app/VersionInfo.h"
#include "platform/rendo/core/Dictionary.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/FolderItem.h"
#include "tests/support/Harness.h"
#include "tests/support/SpecialFiles.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace rendo {
namespace {

namespace fs = std::filesystem;

std::string infoPlist(const std::string& entries) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>)" +
           entries + "</dict></plist>\n";
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A bundle made in the test's private home, the main bundle while the test runs.
class BundleTest : public ::testing::Test {
protected:
    BundleTest() { fs::remove_all(folder); }
    ~BundleTest() override { Bundle::setMainFolder({}); }

    void makeBundle(const std::string& entries) { write(folder / "Contents/Info.plist", infoPlist(entries)); }

    fs::path folder = kivo::test::sandboxHome() / "Bundles" / "KIVO.app";
};

TEST(BundleOfExecutable, FindsTheBundleFromTheProgramsPath) {
    const std::pair<const char*, const char*> cases[] = {
        { "/opt/KIVO.app/Contents/MacOS/kivo", "/opt/KIVO.app" },
        { "/opt/Demo Tools.app/Contents/MacOS/demo", "/opt/Demo Tools.app" },
        { "/opt/KIVO.app/Contents/Resources/kivo", "" },
        { "/opt/KIVO/Contents/MacOS/kivo", "" },
        { "/opt/.app/Contents/MacOS/kivo", "" },
        { "/usr/bin/kivo", "" },
    };
    for (auto [program, bundle] : cases)
        EXPECT_EQ(Bundle::folderOfExecutable(program).value_or(""), fs::path(bundle)) << program;
}

TEST_F(BundleTest, ReadsTheInfoPlistIntoFrameworkValues) {
    makeBundle(R"(<key>CFBundleIdentifier</key><string>com.brenwick.kivo</string>
        <key>LSMinimumSystemVersion</key><integer>-3</integer>
        <key>Scale</key><real>1.5</real>
        <key>NSHighResolutionCapable</key><true/>
        <key>CFBundleDocumentTypes</key><array><dict><key>CFBundleTypeName</key><string>Text</string></dict></array>)");
    Bundle bundle(folder);
    const InfoPlist& info = bundle.Info();
    EXPECT_EQ(info.StringValue("CFBundleIdentifier"), "com.brenwick.kivo");
    EXPECT_EQ(info.Value("LSMinimumSystemVersion").IntegerValue(), -3);
    EXPECT_EQ(info.Value("Scale").DoubleValue(), 1.5);
    EXPECT_TRUE(info.Value("NSHighResolutionCapable").BooleanValue());
    auto types = info.Value("CFBundleDocumentTypes").ArrayValue();
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(Cast<Dictionary>(types[0])->Value("CFBundleTypeName").StringValue(), "Text");
    EXPECT_TRUE(info.Value("cfbundleidentifier").IsNull()) << "keys match byte for byte";
    EXPECT_EQ(info.StringValue("VqARPublisherName"), "");
    EXPECT_THROW(info.StringValue("Scale"), TypeMismatchException);
    EXPECT_EQ(bundle.identity(), "com.brenwick.kivo");
    EXPECT_EQ(bundle.ResourcesFolder()->NativePath(), (folder / "Contents/Resources").string());
}

TEST_F(BundleTest, AnUnreadableInfoPlistLeavesTheBundleEmptyOfValues) {
    for (const char* text : { "not a property list", "<plist version=\"1.0\"><array/></plist>" }) {
        write(folder / "Contents/Info.plist", text);
        EXPECT_THROW(InfoPlist::read(folder / "Contents/Info.plist"), IOException) << text;
        EXPECT_TRUE(Bundle(folder).Info().isEmpty()) << text;
    }
    EXPECT_EQ(Bundle(folder).identity(), "KIVO");
    EXPECT_THROW(InfoPlist::read(folder / "missing.plist"), IOException);
}

// A binary list of `count` arrays, each holding the next twice: 2^count values once expanded.
std::string sharedArrays(int count) {
    std::string objects;
    std::string offsets;
    for (int i = 0; i < count; ++i) {
        offsets += static_cast<char>(8 + objects.size());
        bool last = i + 1 == count;
        objects += last ? std::string("\xA0")
                        : std::string { '\xA2', static_cast<char>(i + 1), static_cast<char>(i + 1) };
    }
    std::string trailer = std::string(6, '\0') + "\1\1" + std::string(7, '\0') + static_cast<char>(count) +
                          std::string(15, '\0') + static_cast<char>(8 + objects.size());
    return "bplist00" + objects + offsets + trailer;
}

TEST_F(BundleTest, AHostileInfoPlistIsRefusedWithTheUsualError) {
    // The Info.plist reader skipped the checks every other property-list reader makes: a NUL in a key
    // aborted the process, deep nesting overflowed the stack, shared arrays expanded without end, and
    // a FIFO or a link to /dev/zero hung it.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<array>";
    const std::pair<const char*, std::string> files[] = {
        { "a NUL in a key", infoPlist(std::string("<key>CFBundle\0Name</key><string>x</string>", 42)) },
        { "deep nesting", infoPlist("<key>deep</key>" + deep) },
        { "40 arrays each holding the next twice", sharedArrays(40) },
    };
    const fs::path file = folder / "Contents/Info.plist";
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_THROW(InfoPlist::read(file), IOException);
    }
    for (const kivo::test::SpecialFileCase& c : kivo::test::kSpecialFiles) {
        SCOPED_TRACE(c.name);
        kivo::test::makeSpecialFile(file, c.kind);
        EXPECT_THROW(InfoPlist::read(file), IOException);
    }
}

TEST_F(BundleTest, VersionDataComesFromTheInfoPlist) {
    struct Case {
        const char* shortVersion;
        const char* build;
        std::int64_t major, minor, bug, stage, nonRelease;
    };
    const Case cases[] = {
        { "3.0.0", "12", 3, 0, 0, VersionInfo::Final, 12 },
        { "2.1", "2.1.7", 2, 1, 0, VersionInfo::Final, 7 },
        { "1.2.3", "1.2.3b4", 1, 2, 3, VersionInfo::Beta, 4 },
        { "1.0", "1.0a2", 1, 0, 0, VersionInfo::Alpha, 2 },
        { "0.9", "0.9d1", 0, 9, 0, VersionInfo::Development, 1 },
        { "2.0 beta", "", 2, 0, 0, VersionInfo::Final, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortVersion);
        makeBundle(std::string("<key>CFBundleShortVersionString</key><string>") + c.shortVersion +
                   "</string><key>CFBundleVersion</key><string>" + c.build + "</string>" +
                   "<key>CFBundlePackageType</key><string>APPL</string>" +
                   "<key>NSHumanReadableCopyright</key><string>© Brenwick</string>");
        Bundle::setMainFolder(folder);
        Application app;
        EXPECT_EQ(app.MajorVersion(), c.major);
        EXPECT_EQ(app.MinorVersion(), c.minor);
        EXPECT_EQ(app.BugVersion(), c.bug);
        EXPECT_EQ(app.StageCode(), c.stage);
        EXPECT_EQ(app.NonReleaseVersion(), c.nonRelease);
        EXPECT_EQ(app.Version(), c.shortVersion);
        EXPECT_EQ(app.LongVersion(), "© Brenwick");
        EXPECT_EQ(app.PackageInfo(), "APPL");
    }
}

TEST_F(BundleTest, TheEnvironmentNamesTheBundleOfAProgramOutsideOne) {
    makeBundle("<key>CFBundleName</key><string>KIVO</string>");
    setenv("KIVO_BUNDLE", folder.c_str(), 1);
    Bundle::setMainFolder({});
    EXPECT_EQ(Bundle::Main()->folder(), folder);
    setenv("KIVO_BUNDLE", (folder / "missing").c_str(), 1);
    Bundle::setMainFolder({});
    EXPECT_TRUE(Bundle::Main()->isEmpty());
    unsetenv("KIVO_BUNDLE");
    Bundle::setMainFolder({});
    EXPECT_TRUE(Bundle::Main()->isEmpty()) << "the tests run outside a bundle";
}

// The layout step of kivo_add_bundle, run as the build runs it.
TEST_F(BundleTest, TheBuildLaysTheProgramOutAsABundle) {
    const QString cmake = QStandardPaths::findExecutable("cmake");
    if (cmake.isEmpty())
        GTEST_SKIP() << "cmake is not installed";
    const fs::path source = kivo::test::sourceRoot();
    const fs::path work = kivo::test::sandboxHome() / "Build";
    write(work / "kivo", "#!/bin/sh\n");
    write(work / "Info.plist", infoPlist("<key>CFBundleShortVersionString</key><string>4.5.6</string>"));
    write(work / "images/icon.png", "png");
    write(work / "locales/en.lproj/Localizable.strings", "\"KIVO.kCaptionDelete\" = \"Delete\";");
    QProcess process;
    process.start(cmake,
                  { QString::fromStdString("-DEXECUTABLE=" + (work / "kivo").string()),
                    QString::fromStdString("-DBUNDLE=" + folder.string()),
                    QString::fromStdString("-DINFO_PLIST=" + (work / "Info.plist").string()),
                    QString::fromStdString("-DRESOURCES=" + (work / "images").string() + "|" +
                                           (work / "locales").string()),
                    "-P", QString::fromStdString((source / "cmake/KivoBundleLayout.cmake").string()) });
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    const fs::path program = folder / "Contents/MacOS/kivo";
    EXPECT_TRUE(fs::status(program).permissions() >= fs::perms::owner_exec);
    EXPECT_TRUE(fs::exists(folder / "Contents/Resources/icon.png"));
    EXPECT_TRUE(fs::exists(folder / "Contents/Resources/en.lproj/Localizable.strings"));
    ASSERT_EQ(Bundle::folderOfExecutable(program), folder);
    EXPECT_EQ(Bundle(folder).Info().StringValue("CFBundleShortVersionString"), "4.5.6");
}

} // namespace
} // namespace rendo
