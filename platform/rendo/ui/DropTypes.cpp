#include "platform/rendo/ui/DropTypes.h"

#include "platform/cocoa/coreservices/TypeIdentifiers.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/FileTypeGroup.h"
#include "platform/rendo/core/StringQt.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/graphics/DragItem.h"

#include <algorithm>

namespace rendo {

namespace {

// The classic file type code that stands for every type.
constexpr const char* kAnyFileType = "????";

bool typeMatches(const String& typeName, const FolderItem& file) {
    if (typeName == "special/any" || typeName == kAnyFileType)
        return true;
    if (typeName == "special/folder")
        return file.IsFolder();
    if (Ref<FileType> type = FileTypeGroup::find(typeName))
        return type->matches(file.Name());
    // A type identifier takes every file whose type conforms to it.
    const QString fileType = cocoa::uti::typeOfFile(detail::toQString(file.NativePath()));
    return !fileType.isNull() && cocoa::uti::conformsTo(fileType, detail::toQString(typeName));
}

} // namespace

bool DropTypes::acceptsFile(const DragItem& item) const {
    Ref<FolderItem> file = item.FolderItem();
    return file &&
           std::ranges::any_of(m_fileTypes, [&](const String& type) { return typeMatches(type, *file); });
}

bool DropTypes::accepts(const DragItem& item) const {
    if (acceptsFile(item) || (m_text && item.TextAvailable()))
        return true;
    return std::ranges::any_of(m_rawTypes, [&](const String& type) { return item.RawDataAvailable(type); });
}

void DropTypes::registerWith(id view) const {
    std::vector<id> types;
    if (!m_fileTypes.empty())
        types.push_back(cocoa::makeNSString("public.file-url"));
    if (m_text)
        types.push_back(cocoa::makeNSString("public.utf8-plain-text"));
    for (const String& type : m_rawTypes)
        types.push_back(cocoa::makeNSString(type.str()));
    objc::send<void>(view, "registerForDraggedTypes:"_sel, cocoa::makeNSArray(types));
}

} // namespace rendo
