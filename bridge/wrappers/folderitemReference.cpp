#include "bridge/wrappers/folderitemReference.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/ObjCValues.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/TextFunctions.h"

namespace bridge {

namespace {

const rendo::FolderItem& required(const rendo::Ref<rendo::FolderItem>& file) {
    if (!file)
        throw rendo::NilObjectException("folderitemReference needs a file, not Nil.");
    return *file;
}

rendo::String pathOf(id url) {
    return Foundation::textOf(objc::send<id>(url, "path"_sel));
}

bool isReachable(id url, id* error) {
    return objc::send<BOOL>(url, "checkResourceIsReachableAndReturnError:"_sel, error) == YES;
}

// The URL the reference keeps: a file-reference URL for an existing file that may move, else the
// path URL.
id urlFor(const rendo::FolderItem& file, bool useFixedPath) {
    id pathURL = objc::send<id>(Foundation::NSURLClass, "fileURLWithPath:isDirectory:"_sel,
                                Foundation::NSString(file.NativePath()), BOOL(file.Directory()));
    if (!file.Exists() || useFixedPath)
        return pathURL;
    id referenceURL = objc::send<id>(pathURL, "fileReferenceURL"_sel);
    return referenceURL ? referenceURL : pathURL;
}

} // namespace

folderitemReference::folderitemReference(const rendo::Ref<rendo::FolderItem>& file, bool useFixedPath)
    : OSObject(urlFor(required(file), useFixedPath))
    , m_originalPath(file->NativePath())
    , m_useFixedPath(useFixedPath) {}

rendo::Ref<rendo::FolderItem> folderitemReference::folderitemValue() const {
    const rendo::String path = nativePath();
    if (path.IsEmpty())
        return nullptr;
    return rendo::New<rendo::FolderItem>(path, rendo::PathModes::Native, false);
}

rendo::String folderitemReference::nativePath() const {
    if (objc::send<BOOL>(Handle(), "isFileReferenceURL"_sel) == YES)
        return referencedPath();
    return pathOf(Handle());
}

rendo::String folderitemReference::referencedPath() const {
    if (id pathURL = objc::send<id>(Handle(), "filePathURL"_sel))
        return pathOf(pathURL);
    const rendo::String ownPath = pathOf(Handle());
    if (!rendo::Trim(ownPath).IsEmpty())
        return ownPath;
    // A reference made by parent() has no original path to fall back on.
    if (m_originalPath.IsEmpty())
        return "";
    id originalURL =
        objc::send<id>(Foundation::NSURLClass, "fileURLWithPath:"_sel, Foundation::NSString(m_originalPath));
    return isReachable(originalURL, nullptr) ? m_originalPath : rendo::String();
}

rendo::String folderitemReference::displayName() const {
    const rendo::String localized = resourceText("NSURLLocalizedNameKey");
    return localized.IsEmpty() ? name() : localized;
}

rendo::String folderitemReference::name() const {
    const rendo::String fileName = resourceText("NSURLNameKey");
    return fileName.IsEmpty() ? Foundation::textOf(objc::send<id>(Handle(), "lastPathComponent"_sel))
                              : fileName;
}

rendo::Ref<folderitemReference> folderitemReference::parent() const {
    id parentURL = nil;
    if (!resourceValue("NSURLParentDirectoryURLKey", parentURL))
        return nullptr;
    return rendo::New<folderitemReference>(parentURL);
}

bool folderitemReference::isValid(rendo::String& error) const {
    id reason = nil;
    if (isReachable(Handle(), &reason)) {
        error = "";
        return true;
    }
    error = Foundation::localizedDescription(reason);
    return false;
}

bool folderitemReference::resourceValue(const char* key, id& value) const {
    id error = nil;
    return objc::send<BOOL>(Handle(), "getResourceValue:forKey:error:"_sel, &value, Foundation::NSString(key),
                            &error) == YES;
}

rendo::String folderitemReference::resourceText(const char* key) const {
    id value = nil;
    if (!resourceValue(key, value))
        return "";
    const rendo::String text = KIVO::RendoValue(value).StringValue();
    return rendo::Trim(text).IsEmpty() ? rendo::String() : text;
}

} // namespace bridge
