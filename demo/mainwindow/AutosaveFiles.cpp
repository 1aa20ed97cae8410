#include "demo/mainwindow/AutosaveFiles.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/FileNames.h"
#include "kit/util/FileProperties.h"
#include "platform/rendo/core/Exceptions.h"

#include <algorithm>
#include <string>

namespace demo {

namespace {

// The item's path with every link on the way resolved, as far as the path exists.
rendo::String pathWithLinksResolved(const rendo::Ref<rendo::FolderItem>& item) {
    id resolved = objc::send<id>(KIVO::NSURL(item), "URLByResolvingSymlinksInPath"_sel);
    return Foundation::textOf(objc::send<id>(resolved, "path"_sel));
}

// The file at the path, its links followed, when it lies directly in the folder; Nil otherwise, also
// for a path that names no file (empty, with a NUL) or links that go round in a circle.
rendo::Ref<rendo::FolderItem> fileInFolder(const rendo::String& nativePath,
                                           const rendo::String& resolvedFolder) {
    try {
        auto original = rendo::New<rendo::FolderItem>(nativePath, true);
        auto parent = original->Parent();
        if (!parent || pathWithLinksResolved(parent).bytes() != resolvedFolder.bytes())
            return nullptr;
        return rendo::New<rendo::FolderItem>(resolvedFolder)->Child(original->Name());
    } catch (const rendo::InvalidArgumentException&) {
        return nullptr;
    } catch (const rendo::IOException&) {
        return nullptr;
    }
}

} // namespace

rendo::String fileNameFromTitle(const rendo::String& title) {
    std::string name = title.str();
    std::ranges::replace_if(
        name, [](char c) { return c == '/' || c == '\0'; }, '-');
    return rendo::String(std::move(name));
}

rendo::String autosaveFileName(const rendo::String& title, std::int64_t n, const rendo::String& extension) {
    return fileNameFromTitle(title) + " (" + rendo::String(std::to_string(n)) + ")" + extension;
}

rendo::Ref<rendo::FolderItem> firstFreeAutosaveFile(const rendo::Ref<rendo::FolderItem>& folder,
                                                    const rendo::String& title,
                                                    const rendo::String& extension) {
    const rendo::String resolvedFolder = pathWithLinksResolved(folder);
    for (std::int64_t n = 1;; ++n) {
        auto file =
            fileInFolder(folder->Child(autosaveFileName(title, n, extension))->NativePath(), resolvedFolder);
        if (file && !file->Exists())
            return file;
    }
}

rendo::Ref<rendo::FolderItem> adoptableAutosaveFile(const rendo::String& nativePath,
                                                    const rendo::Ref<rendo::FolderItem>& folder) {
    auto file = fileInFolder(nativePath, pathWithLinksResolved(folder));
    if (!file || (file->Exists() && !KIVO::isRegularFile(file)))
        return nullptr;
    return file;
}

} // namespace demo
