#pragma once

// The files page's report on one item (pageFiles.updateFileInfo): the start page's rows (FileReport.h)
// with the item's name, place and alias target, then one row per file-system resource value, read one
// key at a time, so a key the file system refuses fails in its own row:
//
// | key                                                    | label suffix | value                 |
// |--------------------------------------------------------|--------------|-----------------------|
// | any, when the request fails                            |              | "Failed: " and why    |
// | NSURLIsUbiquitousItemKey                               | " (iCloud)"  | the value             |
// | NSURLVolumeSupportsExtendedSecurityKey                 | " (ACLS)"    | the value             |
// | file and volume sizes and capacities                   |              | the system's bytes    |
// | NSURLVolumeIdentifierKey                               |              | hexadecimal, no blanks|
// | any other                                              |              | the value             |
//
// A request that succeeds without a value shows "n/a". The label is the key without "NSURL" and
// "Key". Volume keys are asked only of a volume's root, and the keys newer systems have only there.
// Rows in the small system font and the label colour with the value column at 160 points; a bundle's
// copyright below them at the standard size in the secondary colour. Main thread.

#include "platform/objc/ObjC.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/ui/textarea/TextArea.h"

#include <vector>

namespace demo {

// The resource keys in the order they are asked, by the running system's version.
std::vector<rendo::String> fileInfoKeys(bool isVolume);
// The row of one key: its label, a tab and its value.
rendo::String resourceRow(id url, const rendo::String& key);
// Every row of the report on `file`; `copyright` receives a bundle's notice, "" for none.
std::vector<rendo::String> fileInfoRows(const rendo::Ref<rendo::FolderItem>& file, rendo::String& copyright);
// Appends the report on `file` to the text view of `report`; a text area without one shows nothing.
void updateFileInfo(const rendo::Ref<rendo::FolderItem>& file, const rendo::Ref<rendo::TextArea>& report);

} // namespace demo
