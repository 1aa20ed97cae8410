#include "demo/pages/fileinspection/FileReport.h"

#include "bridge/appkit/AppKitText.h"
#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/Geometry.h"
#include "bridge/support/AttributedText.h"
#include "bridge/support/ObjCValues.h"
#include "kit/controls/ControlsSupport.h"
#include "kit/util/FileProperties.h"
#include "kit/util/FileTypes.h"
#include "kit/util/Formatting.h"
#include "platform/rendo/core/TextFunctions.h"

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

constexpr const char* kTab = "\t";

// The Info.plist value of the key as text; "" when the bundle lacks it.
rendo::String infoValue(id bundle, const char* key) {
    return KIVO::RendoValue(
               objc::send<id>(bundle, "objectForInfoDictionaryKey:"_sel, Foundation::NSString(key)))
        .StringValue();
}

rendo::String versionText(const rendo::String& shortVersion, const rendo::String& build) {
    if (!shortVersion.IsEmpty() && !build.IsEmpty() && shortVersion != build)
        return shortVersion + " (" + build + ")";
    return shortVersion.IsEmpty() ? build : shortVersion;
}

// A file removed while it is dragged has no date to show.
rendo::String modifiedText(const rendo::Ref<rendo::FolderItem>& file) {
    if (!file->Exists())
        return "Unknown";
    return KIVO::abbreviatedDateAndTime(file->ModificationDate());
}

id reportFont(bool small) {
    return objc::send<id>(
        AppKit::NSFontClass(), "systemFontOfSize:weight:"_sel,
        objc::send<double>(AppKit::NSFontClass(), small ? "smallSystemFontSize"_sel : "systemFontSize"_sel),
        AppKit::NSFontWeight("NSFontWeightRegular"));
}

// A copy of the default style with one left tab stop at the value column and the head indent there.
id reportParagraphStyle(double valueColumn) {
    id tabs = objc::send<id>(Foundation::NSMutableArrayClass, "arrayWithCapacity:"_sel, NSUInteger(1));
    id tab =
        objc::send<id>(objc::send<id>(NSClassFromString("NSTextTab"), "alloc"_sel),
                       "initWithTextAlignment:location:options:"_sel, NSInteger(0), valueColumn, id(nil));
    objc::send<void>(tabs, "addObject:"_sel, tab);
    objc::send<void>(tab, "release"_sel);
    id style =
        objc::send<id>(objc::send<id>(NSClassFromString("NSParagraphStyle"), "defaultParagraphStyle"_sel),
                       "mutableCopy"_sel);
    objc::send<void>(style, "setTabStops:"_sel, tabs);
    objc::send<void>(style, "setFirstLineHeadIndent:"_sel, 0.0);
    objc::send<void>(style, "setHeadIndent:"_sel, valueColumn);
    return objc::send<id>(style, "autorelease"_sel);
}

} // namespace

rendo::String accessText(bool readable, bool writable, bool executable) {
    std::vector<rendo::String> rights;
    if (readable)
        rights.push_back("Read");
    if (writable)
        rights.push_back("Write");
    if (executable)
        rights.push_back("Execute");
    if (rights.empty())
        rights.push_back("\u26A0\uFE0F None");
    return KIVO::smartJoin(rights, ", ", " & ");
}

FileReport fileReport(const rendo::Ref<rendo::FolderItem>& file) {
    FileReport report;
    report.lines.push_back(rendo::String("Kind:") + kTab + KIVO::smartTitleCase(KIVO::UTIDescription(file)));
    report.lines.push_back(rendo::String("Modified:") + kTab + modifiedText(file));
    if (KIVO::UTTypeConformsTo(KIVO::UTI(file), { "com.apple.bundle" })) {
        id bundle = objc::send<id>(Foundation::NSBundleClass(), "bundleWithPath:"_sel,
                                   Foundation::NSString(file->NativePath()));
        const rendo::String shortVersion = rendo::Trim(infoValue(bundle, "CFBundleShortVersionString"));
        const rendo::String build = rendo::Trim(infoValue(bundle, "CFBundleVersion"));
        report.lines.push_back(rendo::String("Version:") + kTab + versionText(shortVersion, build));
        report.copyright = infoValue(bundle, "NSHumanReadableCopyright");
    }
    if (const std::uint64_t size = KIVO::totalFileSize(file); size > 0)
        report.lines.push_back(rendo::String("Size:") + kTab + KIVO::formatBytes(size, ".00"));
    report.lines.push_back(rendo::String("Access: ") + kTab +
                           accessText(file->IsReadable(), file->IsWriteable(), KIVO::isExecutable(file)));
    return report;
}

namespace {

// The look's value column, or further right where a label would reach past it: a label that runs
// over its tab stop pushes its value to the next default stop and wraps it.
double valueColumnFor(const FileReport& report, const FileReportLook& look, id font) {
    constexpr double kLabelGap = 8;
    id attributes =
        objc::send<id>(Foundation::NSMutableDictionaryClass, "dictionaryWithCapacity:"_sel, NSUInteger(1));
    objc::send<void>(attributes, "setObject:forKey:"_sel, font, Foundation::NSString("NSFont"));
    double column = look.valueColumn;
    for (const rendo::String& line : report.lines) {
        const rendo::String label = rendo::NthField(line, kTab, 1);
        const double width =
            objc::send<Foundation::NSSize>(Foundation::NSString(label), "sizeWithAttributes:"_sel, attributes)
                .width;
        column = std::max(column, std::ceil(width + kLabelGap));
    }
    return column;
}

} // namespace

void appendFileReport(id textStorage, const FileReport& report, const FileReportLook& look) {
    rendo::String joined;
    for (const rendo::String& line : report.lines)
        joined = joined.IsEmpty() ? line : joined + rendo::EndOfLine() + line;
    id font = reportFont(look.smallLines);
    id lines = KIVO::NSAttributedString(joined, font, KIVO::controls::namedColor(look.linesColor),
                                        reportParagraphStyle(valueColumnFor(report, look, font)));
    if (!lines)
        return;
    objc::send<void>(textStorage, "appendAttributedString:"_sel, lines);
    if (rendo::Trim(report.copyright).IsEmpty())
        return;
    objc::send<void>(textStorage, "appendAttributedString:"_sel,
                     KIVO::NSAttributedString(rendo::EndOfLine() + rendo::EndOfLine() + report.copyright,
                                              reportFont(false),
                                              KIVO::controls::namedColor("secondaryLabelColor"), nil));
}

} // namespace demo
