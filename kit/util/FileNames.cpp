#include "kit/util/FileNames.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "platform/rendo/core/Exceptions.h"

namespace KIVO {

namespace {

const rendo::FolderItem& required(const rendo::Ref<rendo::FolderItem>& item) {
    if (!item)
        throw rendo::NilObjectException();
    return *item;
}

} // namespace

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

} // namespace KIVO
