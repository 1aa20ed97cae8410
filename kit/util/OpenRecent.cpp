#include "kit/util/OpenRecent.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitImageClone.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/Geometry.h"
#include "bridge/support/Captions.h"
#include "kit/util/ManagedMenus.h"
#include "platform/rendo/core/Exceptions.h"

namespace KIVO {

namespace {

using rendo::MenuItem;
using rendo::Ref;

enum class IconCopy { Shared, Own };

id iconForPath(const rendo::String& path) {
    id icon =
        objc::send<id>(AppKit::NSWorkspaceSharedWorkspace, "iconForFile:"_sel, Foundation::NSString(path));
    if (icon)
        return icon;
    const std::string text = path.str();
    const std::size_t dot = text.rfind('.');
    const std::string type = dot == std::string::npos ? text : text.substr(dot + 1);
    return objc::send<id>(AppKit::NSWorkspaceSharedWorkspace, "iconForFileType:"_sel,
                          Foundation::NSString(type));
}

Ref<MenuItem> makeEntry(id url, IconCopy copy) {
    const rendo::String path = Foundation::textOf(objc::send<id>(url, "path"_sel));
    rendo::String name = Foundation::NSURLDisplayName(url);
    if (name.IsEmpty())
        name = Foundation::textOf(objc::send<id>(url, "lastPathComponent"_sel));
    auto entry = rendo::New<MenuItem>(name, path);
    entry->setName("recentItem");
    entry->setEnabled(true);
    helpTag(entry, path);
    if (id icon = iconForPath(path)) {
        if (copy == IconCopy::Own)
            icon = AppKit::NSImageClone(icon);
        objc::send<void>(icon, "setSize:"_sel, Foundation::NSMakeSize(16, 16));
        objc::send<void>(objc::toId(entry->Handle(0)), "setImage:"_sel, icon);
    }
    attachManagedAction(entry);
    attachManagedEnable(entry);
    return entry;
}

Ref<MenuItem> openRecentItem() {
    for (const Ref<MenuItem>& item : managedMenuItems())
        if (item->Name() == "OpenRecentMenu")
            return item;
    return nullptr;
}

// Linux file names tell letter case apart, so an entry matches its path byte for byte.
void removeEntryFor(const Ref<MenuItem>& submenu, const rendo::String& path) {
    for (std::int64_t index = submenu->Count() - 1; index >= 0; --index) {
        auto child = submenu->Item(index);
        if (child->Tag().IsNull() || child->Tag().StringValue().str() != path.str())
            continue;
        try {
            detachManagedHandlers(child);
        } catch (const rendo::RuntimeException&) {
            // An entry without its handlers goes all the same.
        }
        submenu->Remove(index);
        return;
    }
}

} // namespace

void makeOpenRecent(const Ref<MenuItem>& item) {
    if (!item)
        throw rendo::NilObjectException("The Open Recent item cannot be Nil.");
    item->setName("OpenRecentMenu");
    item->setText(kMenuCaptionOpenRecent());
    managedMenuItems().push_back(item);
    attachManagedEnable(item);
    id urls =
        objc::send<id>(AppKit::NSDocumentControllerSharedDocumentController(), "recentDocumentURLs"_sel);
    const NSUInteger count = objc::send<NSUInteger>(urls, "count"_sel);
    for (NSUInteger index = 0; index < count; ++index)
        item->Append(makeEntry(objc::send<id>(urls, "objectAtIndex:"_sel, index), IconCopy::Shared));
    item->Append(rendo::New<MenuItem>("-"));
    auto clear = rendo::New<MenuItem>(kMenuCaptionClear());
    item->Append(clear);
    clear->setName("clearRecentItems");
    clear->setEnabled(true);
    attachManagedAction(clear);
    attachManagedEnable(clear);
    managedMenuItems().push_back(clear);
}

void NSDocumentAddToRecentItems(id document) {
    if (auto submenu = openRecentItem()) {
        id url = objc::send<id>(document, "fileURL"_sel);
        removeEntryFor(submenu, Foundation::textOf(objc::send<id>(url, "path"_sel)));
        submenu->Insert(0, makeEntry(url, IconCopy::Own));
    }
    objc::send<void>(AppKit::NSDocumentControllerSharedDocumentController(), "noteNewRecentDocument:"_sel,
                     document);
}

void helpTag(const Ref<MenuItem>& item, const rendo::String& text) {
    objc::send<void>(objc::toId(item->Handle(0)), "setToolTip:"_sel, Foundation::NSString(text));
}

} // namespace KIVO
