#pragma once

// The start page's short report on a file: lines of a label, a tab and a value, and for a bundle the
// copyright notice of its Info.plist.
//
// | label      | value                                                      | present when           |
// |------------|------------------------------------------------------------|------------------------|
// | "Kind:"    | the type's description, title-cased unless it starts A-Z   | always                 |
// | "Modified:"| abbreviated date " at " short time ("Unknown" when gone)   | always                 |
// | "Version:" | "short (build)", or the one of the two there is            | the type is a bundle   |
// | "Size:"    | the system's byte-count text                               | the size is above 0    |
// | "Access: " | "Read", "Write", "Execute" joined as "a, b & c"; "⚠️ None"  | always                 |
//
// Shown as a FileReportLook says: the start page's in the system font and the secondary label colour
// with one left tab stop and the head indent at 80 points, so a wrapped value continues under the
// value column; the copyright in the system font and the secondary label colour. Main thread.

#include "platform/objc/ObjC.h"
#include "platform/rendo/files/FolderItem.h"

#include <vector>

namespace demo {

struct FileReport {
    // "Label:", a tab, the value.
    std::vector<rendo::String> lines;
    // The bundle's notice as its Info.plist holds it; "" for none.
    rendo::String copyright;
};

// How the appended report looks: where the value column starts at the least, in points (it starts
// past the widest label in any case), whether the lines use the small system font, and the NSColor
// class method that gives their colour.
struct FileReportLook {
    double valueColumn;
    bool smallLines;
    const char* linesColor;
};

inline constexpr FileReportLook kStartPageReportLook { 80, false, "secondaryLabelColor" };
// The files page's narrow panel gives its values all the width the labels leave.
inline constexpr FileReportLook kFilesPageReportLook { 0, true, "labelColor" };

FileReport fileReport(const rendo::Ref<rendo::FolderItem>& file);
// The rights joined for the "Access: " line.
rendo::String accessText(bool readable, bool writable, bool executable);
// Appends the lines, then, when the trimmed copyright is not empty, an empty line and the notice
// (without the tab stops), to the text storage. When the lines give no attributed text (no font),
// nothing is appended.
void appendFileReport(id textStorage, const FileReport& report,
                      const FileReportLook& look = kStartPageReportLook);

} // namespace demo
