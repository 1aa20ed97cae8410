// The files page's report: the item rows of a plain file, an empty file, links and a bundle, the
// resource key list by system version, a volume's rows, a failing key, an item removed after listing
// and the attributes the report is appended with.

#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/support/FileNames.h"
#include "demo/pages/fileinspection/FileReport.h"
#include "demo/pages/files/FileInfoReport.h"
#include "kit/util/TextHelpers.h"
#include "platform/rendo/ui/textarea/TextArea.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/demo/ReportedSystemVersion.h"
#include "tests/support/ObjCTestHelpers.h"
#include "tests/support/RenderWindow.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

class FileInfoReportTest : public DemoPageTest {
protected:
    FileInfoReportTest() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~FileInfoReportTest() override { QLocale::setDefault(QLocale::system()); }

    static rendo::Ref<rendo::FolderItem> item(const fs::path& path, bool followLinks = true) {
        return rendo::New<rendo::FolderItem>(rendo::String(path.string()), rendo::PathModes::Native,
                                             followLinks);
    }
    static fs::path makeFile(const std::string& name, const std::string& text) {
        const auto path = folder() / name;
        std::ofstream(path) << text;
        return path;
    }
    static std::vector<std::string> rowsOf(const rendo::Ref<rendo::FolderItem>& file) {
        rendo::String copyright;
        std::vector<std::string> rows;
        for (const auto& row : demo::fileInfoRows(file, copyright))
            rows.push_back(row.str());
        return rows;
    }
    // The rows before the first resource row ("AddedToDirectoryDate").
    static std::vector<std::string> itemRowsOf(const rendo::Ref<rendo::FolderItem>& file) {
        auto rows = rowsOf(file);
        const auto resources = std::ranges::find_if(
            rows, [](const std::string& row) { return row.starts_with("AddedToDirectoryDate"); });
        rows.erase(resources, rows.end());
        return rows;
    }
    static std::vector<std::string> labelsOf(const std::vector<std::string>& rows) {
        std::vector<std::string> labels;
        for (const auto& row : rows)
            labels.push_back(row.substr(0, row.find('\t')));
        return labels;
    }
    static std::string rowOf(const std::vector<std::string>& rows, const std::string& label) {
        for (const auto& row : rows)
            if (row.starts_with(label + "\t"))
                return row;
        return "";
    }

    ReportedSystemVersion version;
};

} // namespace

TEST_F(FileInfoReportTest, AFilesItemRowsComeInOrderWithTheirLabels) {
    const auto path = makeFile("notes.txt", "ten bytes!");
    const auto file = item(path);
    const auto rows = itemRowsOf(file);
    EXPECT_EQ(labelsOf(rows),
              (std::vector<std::string> { "Name: ", "Where: ", "Kind:", "Modified:", "Size:", "Access: " }));
    EXPECT_EQ(rows[0], "Name: \tnotes.txt");
    EXPECT_EQ(rows[1], "Where: \t" + KIVO::shortpath(path.string()).str());
    EXPECT_EQ(rows.back(), "Access: \tRead & Write");

    const auto empty = itemRowsOf(item(makeFile("empty.txt", "")));
    EXPECT_EQ(rowOf(empty, "Size:"), "") << "no size row for an empty file";
}

// A link shows its target in full; a dangling one still gets its rows.
TEST_F(FileInfoReportTest, ALinkShowsItsOriginal) {
    const auto target = makeFile("target.txt", "abc");
    fs::create_symlink(target, folder() / "link.txt");
    fs::create_symlink(folder() / "missing.txt", folder() / "dangling.txt");
    const auto rows = itemRowsOf(item(folder() / "link.txt", false));
    EXPECT_EQ(labelsOf(rows)[3], "Original:");
    EXPECT_EQ(rowOf(rows, "Original:"), "Original:\t" + target.string());
    const auto dangling = rowsOf(item(folder() / "dangling.txt", false));
    EXPECT_NE(rowOf(dangling, "Name: "), "");
}

TEST_F(FileInfoReportTest, TheKeyListFollowsTheSystemVersion) {
    struct Case {
        int major, minor;
        bool volume;
        std::size_t count;
        const char* last;
    };
    const Case cases[] = {
        { 10, 15, false, 19, "NSURLCanonicalPathKey" },
        { 11, 0, false, 22, "NSURLCanonicalPathKey" },
        { 10, 15, true, 19 + 22 + 3, "NSURLVolumeSupportsAccessPermissionsKey" },
        { 11, 0, true, 22 + 22 + 4, "NSURLVolumeSupportsFileProtectionKey" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + (c.volume ? " volume" : ""));
        version.report(c.major, c.minor);
        const auto keys = demo::fileInfoKeys(c.volume);
        EXPECT_EQ(keys.size(), c.count);
        EXPECT_EQ(keys.front(), "NSURLAddedToDirectoryDateKey");
        EXPECT_EQ(keys.back(), c.last);
        EXPECT_EQ(std::ranges::count(keys, rendo::String("NSURLVolumeIsReadOnlyKey")), c.volume ? 2 : 1);
    }
}

// A volume's root gets the volume rows, "VolumeIsReadOnly" twice, sizes as bytes and the identifier
// in hexadecimal; no label keeps "NSURL" or "Key".
TEST_F(FileInfoReportTest, AVolumeRootGetsTheVolumeRows) {
    version.report(11, 0);
    const auto rows = rowsOf(item("/"));
    const auto labels = labelsOf(rows);
    EXPECT_EQ(std::ranges::count(labels, std::string("VolumeIsReadOnly")), 2);
    for (const auto& label : labels) {
        EXPECT_EQ(label.find("NSURL"), std::string::npos) << label;
        EXPECT_EQ(label.find("Key"), std::string::npos) << label;
    }
    EXPECT_NE(rowOf(rows, "VolumeSupportsExtendedSecurity (ACLS)"), "");
    EXPECT_NE(rowOf(rows, "IsUbiquitousItem (iCloud)"), "");
    const std::string capacity = rowOf(rows, "VolumeTotalCapacity");
    EXPECT_TRUE(capacity.ends_with("B")) << capacity;
    const std::string identifier = rowOf(rows, "VolumeIdentifier");
    const std::string hex = identifier.substr(identifier.find('\t') + 1);
    EXPECT_TRUE(hex == "n/a" ||
                (!hex.empty() && hex.find_first_not_of("0123456789ABCDEF") == std::string::npos))
        << identifier;
}

// An item removed after it was listed: its date is "Unknown" and each key fails in its own row, with
// the plain label.
TEST_F(FileInfoReportTest, AnItemRemovedAfterListingFailsKeyByKey) {
    const auto path = makeFile("gone.txt", "x");
    const auto file = item(path);
    fs::remove(path);
    const auto rows = rowsOf(file);
    EXPECT_EQ(rowOf(rows, "Modified:"), "Modified:\tUnknown");
    const std::string hidden = rowOf(rows, "IsHidden");
    EXPECT_TRUE(hidden.starts_with("IsHidden\tFailed: ")) << hidden;
    EXPECT_GT(hidden.size(), std::string("IsHidden\tFailed: ").size()) << "the error's text follows";
    EXPECT_NE(rowOf(rows, "IsUbiquitousItem"), "") << "no (iCloud) on failure";
}

// The rows in the small system font and the label colour, one left tab and the head indent at 160;
// a bundle's copyright after two line ends at the standard size in the secondary colour.
TEST_F(FileInfoReportTest, TheReportIsAppendedWithItsParagraphStyleAndTheCopyright) {
    const auto bundle = folder() / "Tool.app";
    fs::create_directories(bundle / "Contents" / "MacOS");
    std::ofstream(bundle / "Contents" / "Info.plist")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
        << "<key>CFBundleShortVersionString</key><string>1.2</string><key>CFBundleVersion</key><string>7</"
           "string>"
        << "<key>NSHumanReadableCopyright</key><string>© Somebody</string></dict></plist>";
    auto window = makeFrameworkWindow();
    auto area = placeControl<rendo::TextArea>(window, 0, 0, 400, 300);
    demo::updateFileInfo(item(bundle), area);
    id storage = objc::send<id>(KIVO::NSTextView(area), "textStorage"_sel);
    const std::string text = Foundation::textOf(objc::send<id>(storage, "string"_sel)).str();
    EXPECT_NE(text.find("Version:\t1.2 (7)\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\n\n© Somebody")) << text.substr(text.size() - 30);
    window->Show();
    EXPECT_TRUE(
        renderWindow(window).save(QString::fromStdString((folder() / "files-report-bundle.png").string())));

    // The attributes as appended, read back from an attributed string of their own.
    id appended =
        objc::send<id>(objc::send<id>(classNamed("NSMutableAttributedString"), "alloc"_sel), "init"_sel);
    demo::FileReport whole;
    whole.lines = demo::fileInfoRows(item(bundle), whole.copyright);
    demo::appendFileReport(appended, whole, demo::kFilesPageReportLook);
    const auto attribute = [&](const char* name, NSUInteger at) {
        return objc::send<id>(appended, "attribute:atIndex:effectiveRange:"_sel, ns(name), at,
                              static_cast<NSRange*>(nullptr));
    };
    id style = attribute("NSParagraphStyle", 0);
    ASSERT_NE(style, nil);
    // The values start 8 points past the widest label, leaving them the rest of the narrow panel.
    id labelAttributes = objc::send<id>(classNamed("NSMutableDictionary"), "dictionary"_sel);
    objc::send<void>(labelAttributes, "setObject:forKey:"_sel, attribute("NSFont", 0), ns("NSFont"));
    double widest = 0;
    for (const rendo::String& line : whole.lines)
        widest = std::max(widest, objc::send<NSSize>(ns(line.str().substr(0, line.str().find('\t')).c_str()),
                                                     "sizeWithAttributes:"_sel, labelAttributes)
                                      .width);
    const double column = objc::send<double>(style, "headIndent"_sel);
    EXPECT_EQ(column, std::ceil(widest + 8));
    EXPECT_EQ(objc::send<double>(style, "firstLineHeadIndent"_sel), 0.0);
    id tabs = objc::send<id>(style, "tabStops"_sel);
    ASSERT_EQ(objc::send<NSUInteger>(tabs, "count"_sel), 1u);
    EXPECT_EQ(objc::send<double>(objc::send<id>(tabs, "objectAtIndex:"_sel, NSUInteger(0)), "location"_sel),
              column);
    id font = classNamed("NSFont");
    EXPECT_EQ(objc::send<double>(attribute("NSFont", 0), "pointSize"_sel),
              objc::send<double>(font, "smallSystemFontSize"_sel));
    EXPECT_TRUE(objc::send<BOOL>(attribute("NSColor", 0), "isEqual:"_sel,
                                 objc::send<id>(classNamed("NSColor"), "labelColor"_sel)));
    const NSUInteger last = objc::send<NSUInteger>(appended, "length"_sel) - 1;
    EXPECT_EQ(attribute("NSParagraphStyle", last), nil);
    EXPECT_EQ(objc::send<double>(attribute("NSFont", last), "pointSize"_sel),
              objc::send<double>(font, "systemFontSize"_sel));
    EXPECT_TRUE(objc::send<BOOL>(attribute("NSColor", last), "isEqual:"_sel,
                                 objc::send<id>(classNamed("NSColor"), "secondaryLabelColor"_sel)));
    objc::send<void>(appended, "release"_sel);
}

} // namespace kivo::test
