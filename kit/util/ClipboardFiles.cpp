#include "kit/util/ClipboardFiles.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/FileNames.h"
#include "bridge/support/UtilSupport.h"
#include "platform/objc/ObjC.h"

namespace KIVO {

rendo::Ref<rendo::Window> dragHelper;

namespace {

constexpr const char* kFileURLType = "public.file-url";

id generalPasteboard() {
    return objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSPasteboard")), "generalPasteboard"_sel);
}

// The file a URL string names; Nil for any URL that is not a "file:" URL, so a link such as
// "https://host/etc/passwd" never stands for the local "/etc/passwd".
rendo::Ref<rendo::FolderItem> fileOfURLString(id urlString, bool followAlias) {
    id url = objc::send<id>(reinterpret_cast<id>(Foundation::NSURLClass), "URLWithString:"_sel, urlString);
    if (!url || !objc::send<BOOL>(url, "isFileURL"_sel))
        return nullptr;
    return rendo::New<rendo::FolderItem>(Foundation::textOf(objc::send<id>(url, "path"_sel)),
                                         rendo::PathModes::Native, followAlias);
}

std::vector<rendo::Ref<rendo::FolderItem>> filesOfPasteboard(id pasteboard, bool followAlias) {
    std::vector<rendo::Ref<rendo::FolderItem>> files;
    id items = objc::send<id>(pasteboard, "pasteboardItems"_sel);
    const NSUInteger count = objc::send<NSUInteger>(items, "count"_sel);
    for (NSUInteger index = 0; index < count; ++index) {
        id item = objc::send<id>(items, "objectAtIndex:"_sel, index);
        id urlString = objc::send<id>(item, "stringForType:"_sel, Foundation::NSString(kFileURLType));
        if (Foundation::textOf(urlString).IsEmpty())
            continue;
        if (auto file = fileOfURLString(urlString, followAlias))
            files.push_back(std::move(file));
    }
    return files;
}

} // namespace

bool folderitemAvailable(const rendo::Ref<rendo::Clipboard>& clipboard) {
    return required(clipboard, "The clipboard is Nil.").RawDataAvailable(kFileURLType);
}

rendo::Ref<rendo::FolderItem> folderitem(const rendo::Ref<rendo::Clipboard>& clipboard) {
    if (!folderitemAvailable(clipboard))
        return nullptr;
    return fileOfURLString(Foundation::NSString(clipboard->RawData(kFileURLType)), false);
}

void setFolderitem(const rendo::Ref<rendo::Clipboard>& clipboard, const rendo::Ref<rendo::FolderItem>& file) {
    rendo::Clipboard& target = required(clipboard, "The clipboard is Nil.");
    const rendo::FolderItem& item = required(file, "The file is Nil.");
    target.AddRawData(kFileURLType, rendo::ConvertEncoding(item.URLPath(), rendo::Encodings::UTF8));
    target.AddRawData("public.utf8-plain-text",
                      rendo::ConvertEncoding(item.DisplayName(), rendo::Encodings::UTF8));
    target.AddRawData("public.utf16-external-plain-text",
                      rendo::ConvertEncoding(item.DisplayName(), rendo::Encodings::UTF16));
}

std::vector<rendo::Ref<rendo::FolderItem>> folderitems(const rendo::Ref<rendo::Clipboard>& clipboard) {
    required(clipboard, "The clipboard is Nil.");
    return filesOfPasteboard(generalPasteboard(), false);
}

void setFolderitems(const rendo::Ref<rendo::Clipboard>& clipboard,
                    const std::vector<rendo::Ref<rendo::FolderItem>>& files) {
    required(clipboard, "The clipboard is Nil.");
    id urls = objc::send<id>(reinterpret_cast<id>(Foundation::NSMutableArrayClass), "arrayWithCapacity:"_sel,
                             NSUInteger(files.size()));
    for (const auto& file : files)
        if (file)
            objc::send<void>(urls, "addObject:"_sel, NSURL(file));
    id pasteboard = generalPasteboard();
    objc::send<NSInteger>(pasteboard, "clearContents"_sel);
    objc::send<BOOL>(pasteboard, "writeObjects:"_sel, urls);
}

std::vector<rendo::Ref<rendo::FolderItem>> folderitems(const rendo::Ref<rendo::DragItem>& drag,
                                                       bool followAlias) {
    id info = objc::toId(required(drag, "The drag item is Nil.").Handle());
    return filesOfPasteboard(objc::send<id>(info, "draggingPasteboard"_sel), followAlias);
}

} // namespace KIVO
