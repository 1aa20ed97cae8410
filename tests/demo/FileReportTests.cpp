// The start page's file report: its lines for a plain file, a bundle's version and copyright, the
// access rights by the mode bits, a file gone from disk, and the attributes of the appended text.

#include "bridge/core/FoundationText.h"
#include "demo/pages/fileinspection/FileReport.h"
#include "kit/util/FileTypes.h"
#include "kit/util/Formatting.h"
#include "platform/rendo/system/System.h"
#include "tests/kit/KitTest.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QLocale>

#include <fstream>

namespace kivo::test {
namespace {

class FileReportTest : public KitTest {
protected:
    FileReportTest() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~FileReportTest() override { QLocale::setDefault(QLocale::system()); }

    rendo::Ref<rendo::FolderItem> item(const std::filesystem::path& path) {
        return rendo::New<rendo::FolderItem>(rendo::String(path.string()));
    }
    rendo::Ref<rendo::FolderItem> makeFile(const std::string& name, const std::string& text = "ten bytes!") {
        const auto path = folder() / name;
        std::ofstream(path) << text;
        auto file = item(path);
        file->setModificationDateTime(modified);
        return file;
    }
    // An application bundle whose Info.plist holds `entries`.
    rendo::Ref<rendo::FolderItem> makeApp(const std::string& name, const std::string& entries) {
        const auto bundle = folder() / name;
        std::filesystem::create_directories(bundle / "Contents" / "MacOS");
        std::ofstream(bundle / "Contents" / "Info.plist")
            << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)" << entries
            << "</dict></plist>";
        return item(bundle);
    }
    static std::string key(const std::string& name, const std::string& value) {
        return "<key>" + name + "</key><string>" + value + "</string>";
    }
    static std::vector<std::string> textsOf(const demo::FileReport& report) {
        std::vector<std::string> lines;
        for (const auto& line : report.lines)
            lines.push_back(line.str());
        return lines;
    }
    // The line that starts with the label, "" when there is none.
    static std::string lineOf(const demo::FileReport& report, const std::string& label) {
        for (const auto& line : report.lines)
            if (line.str().starts_with(label + "\t"))
                return line.str();
        return "";
    }

    // The bytes of a real program, as a person's own tools are.
    static std::string programImage() {
        std::ifstream program("/bin/true", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(program), {});
    }

    rendo::Ref<rendo::Date> modified = rendo::New<rendo::Date>(2024, 3, 5, 14, 7, 0);
};

TEST_F(FileReportTest, APlainFileHasKindModifiedSizeAndAccess) {
    auto file = makeFile("notes.txt");
    ASSERT_EQ(::chmod(file->NativePath().str().c_str(), 0644), 0);
    const auto report = demo::fileReport(file);
    const std::vector<std::string> expected = {
        "Kind:\t" + KIVO::smartTitleCase(KIVO::UTIDescription(file)).str(),
        "Modified:\t" + KIVO::abbreviatedDateAndTime(modified).str(),
        "Size:\t" + KIVO::formatBytes(10).str(),
        "Access: \tRead & Write",
    };
    EXPECT_EQ(textsOf(report), expected);
    EXPECT_EQ(report.copyright, "");
}

TEST_F(FileReportTest, AnEmptyFileHasNoSizeLine) {
    EXPECT_EQ(lineOf(demo::fileReport(makeFile("empty.txt", "")), "Size:"), "");
}

// The version line of a bundle from its Info.plist, and the notice kept as it stands.
TEST_F(FileReportTest, ABundleShowsItsVersionAndCopyright) {
    struct Case {
        const char* name;
        std::string entries;
        const char* version;
        const char* copyright;
    };
    const Case cases[] = {
        { "short and build differ",
          key("CFBundleShortVersionString", " 1.2 ") + key("CFBundleVersion", "45") +
              key("NSHumanReadableCopyright", "© 2024 Somebody"),
          "Version:\t1.2 (45)", "© 2024 Somebody" },
        { "short and build equal", key("CFBundleShortVersionString", "1.2") + key("CFBundleVersion", "1.2"),
          "Version:\t1.2", "" },
        { "build alone", key("CFBundleVersion", "45"), "Version:\t45", "" },
        { "short alone", key("CFBundleShortVersionString", "3.0"), "Version:\t3.0", "" },
        { "neither", "", "Version:\t", "" },
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto report = demo::fileReport(makeApp("App" + std::to_string(index++) + ".app", c.entries));
        ASSERT_GE(report.lines.size(), 4u);
        EXPECT_EQ(report.lines[2].str(), c.version);
        EXPECT_EQ(report.copyright.str(), c.copyright);
    }
}

// Rights as the file system grants them to this process: an ordinary user by the owner's bits; root
// reads and writes everything and may execute what has an execute bit for anyone. A missing file
// grants nothing, to either. Programs and scripts get the same answers as plain text, and every
// file's size is found. The tests run once more as an unprivileged user when CTest runs as root.
TEST_F(FileReportTest, AccessFollowsTheModeBits) {
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        mode_t mode;
        const char* user;
        const char* asRoot;
    };
    const Case cases[] = {
        { "read only", 0400, "Read", "Read & Write" },
        { "read and write", 0600, "Read & Write", "Read & Write" },
        { "everything", 0700, "Read, Write & Execute", "Read, Write & Execute" },
        { "the owner's, others read", 0744, "Read, Write & Execute", "Read, Write & Execute" },
        { "read and execute", 0500, "Read & Execute", "Read, Write & Execute" },
        { "execute for others only", 0601, "Read & Write", "Read, Write & Execute" },
        { "execute for the group only", 0610, "Read & Write", "Read, Write & Execute" },
        { "nothing", 0000, "\u26A0\uFE0F None", "Read & Write" },
    };
    const std::pair<const char*, std::string> contents[] = {
        { "text", "ten bytes!" },
        { "script", "#!/bin/sh\nexit 0\n" },
        { "program", programImage() },
    };
    for (const auto& [kind, content] : contents)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + ", " + c.name);
            rendo::System::clearDebugLog();
            auto file = makeFile(std::string(kind) + std::to_string(c.mode), content);
            ASSERT_EQ(::chmod(file->NativePath().str().c_str(), c.mode), 0);
            const auto report = demo::fileReport(file);
            EXPECT_EQ(lineOf(report, "Access: "), std::string("Access: \t") + (root ? c.asRoot : c.user));
            EXPECT_EQ(lineOf(report, "Size:"), "Size:\t" + KIVO::formatBytes(content.size(), ".00").str());
            EXPECT_EQ(logLines(), std::vector<std::string> {});
        }
}

TEST_F(FileReportTest, RightsJoinAsAListAndNoneWarns) {
    EXPECT_EQ(demo::accessText(true, false, false), "Read");
    EXPECT_EQ(demo::accessText(false, true, true), "Write & Execute");
    EXPECT_EQ(demo::accessText(true, true, true), "Read, Write & Execute");
    EXPECT_EQ(demo::accessText(false, false, false), "\u26A0\uFE0F None");
}

TEST_F(FileReportTest, AFileGoneFromDiskIsReportedWithoutRaising) {
    auto file = item(folder() / "gone.txt");
    const auto report = demo::fileReport(file);
    EXPECT_EQ(lineOf(report, "Modified:"), "Modified:\tUnknown");
    EXPECT_EQ(lineOf(report, "Size:"), "");
    EXPECT_EQ(lineOf(report, "Access: "), "Access: \t\u26A0\uFE0F None");
}

// The lines carry one left tab stop and the head indent at 80 points; the copyright follows after an
// empty line with no paragraph style of its own.
TEST_F(FileReportTest, TheAppendedTextHasTheValueColumnAt80Points) {
    id text =
        objc::send<id>(objc::send<id>(objc_getClass("NSMutableAttributedString"), "alloc"_sel), "init"_sel);
    demo::appendFileReport(text, { { "Kind:\tText", "Access: \tRead" }, "  © Somebody" });
    EXPECT_EQ(Foundation::textOf(objc::send<id>(text, "string"_sel)).str(),
              "Kind:\tText\nAccess: \tRead\n\n  © Somebody");

    id style = objc::send<id>(text, "attribute:atIndex:effectiveRange:"_sel,
                              Foundation::NSString("NSParagraphStyle"), NSUInteger(0),
                              static_cast<NSRange*>(nullptr));
    ASSERT_NE(style, nil);
    EXPECT_EQ(objc::send<double>(style, "headIndent"_sel), 80.0);
    EXPECT_EQ(objc::send<double>(style, "firstLineHeadIndent"_sel), 0.0);
    id tabs = objc::send<id>(style, "tabStops"_sel);
    ASSERT_EQ(objc::send<NSUInteger>(tabs, "count"_sel), 1u);
    id tab = objc::send<id>(tabs, "objectAtIndex:"_sel, NSUInteger(0));
    EXPECT_EQ(objc::send<double>(tab, "location"_sel), 80.0);
    EXPECT_EQ(objc::send<NSInteger>(tab, "alignment"_sel), 0);
    EXPECT_NE(objc::send<id>(text, "attribute:atIndex:effectiveRange:"_sel, Foundation::NSString("NSColor"),
                             NSUInteger(0), static_cast<NSRange*>(nullptr)),
              nil);

    const NSUInteger copyrightAt = objc::send<NSUInteger>(text, "length"_sel) - 1;
    EXPECT_EQ(objc::send<id>(text, "attribute:atIndex:effectiveRange:"_sel,
                             Foundation::NSString("NSParagraphStyle"), copyrightAt,
                             static_cast<NSRange*>(nullptr)),
              nil);
    objc::send<void>(text, "release"_sel);
}

TEST_F(FileReportTest, ABlankCopyrightAddsNothing) {
    id text =
        objc::send<id>(objc::send<id>(objc_getClass("NSMutableAttributedString"), "alloc"_sel), "init"_sel);
    demo::appendFileReport(text, { { "Kind:\tText" }, " \t " });
    EXPECT_EQ(Foundation::textOf(objc::send<id>(text, "string"_sel)).str(), "Kind:\tText");
    objc::send<void>(text, "release"_sel);
}

} // namespace
} // namespace kivo::test
