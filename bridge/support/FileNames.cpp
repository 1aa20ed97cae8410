#include "bridge/support/FileNames.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/UtilSupport.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/SpecialFolder.h"

#include <string>
#include <string_view>

namespace KIVO {

// "." is ASCII, so the last one is found among the UTF-8 bytes without splitting a character.
rendo::String nameExtension(const rendo::String& name) {
    std::string text = name.str();
    std::size_t dot = text.rfind('.');
    return dot == std::string::npos ? rendo::String() : rendo::String(text.substr(dot + 1));
}

rendo::String nameExtension(const rendo::Ref<rendo::FolderItem>& item) {
    return nameExtension(required(item).Name());
}

rendo::String nameWithoutExtension(const rendo::String& name) {
    std::string text = name.str();
    std::size_t dot = text.rfind('.');
    return dot == std::string::npos ? name : rendo::String(text.substr(0, dot));
}

rendo::String nameWithoutExtension(const rendo::Ref<rendo::FolderItem>& item) {
    return nameWithoutExtension(required(item).Name());
}

id NSURL(const rendo::Ref<rendo::FolderItem>& item) {
    const rendo::FolderItem& file = required(item);
    return objc::send<id>(Foundation::NSURLClass, "fileURLWithPath:isDirectory:"_sel,
                          Foundation::NSString(file.NativePath()), BOOL(file.IsFolder()));
}

// Byte for byte: Linux file names tell letter case apart.
rendo::String shortpath(const rendo::String& path) {
    static const std::string home = [] {
        std::string folder = rendo::SpecialFolder::UserHome()->NativePath().str();
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return folder;
    }();
    const std::string text = path.str();
    const bool inside = text.starts_with(home) && (text.size() == home.size() || text[home.size()] == '/');
    if (!inside || home == "/")
        return path;
    std::string shortened = "~";
    shortened += std::string_view(text).substr(home.size());
    return rendo::String(shortened);
}

} // namespace KIVO
