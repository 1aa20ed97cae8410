#include "kit/util/PopupMenus.h"

#include "bridge/core/Geometry.h"
#include "bridge/support/UtilSupport.h"
#include "platform/objc/ObjC.h"

namespace KIVO {

namespace {

id nativeMenuItem(const rendo::Ref<rendo::MenuItem>& item) {
    return objc::toId(item->Handle(0));
}

// AppKit's menu that holds the children: the one the first child's native item lies in.
id nativeMenuOfChildren(const rendo::MenuItem& menu) {
    return objc::send<id>(nativeMenuItem(menu.Item(0)), "menu"_sel);
}

} // namespace

rendo::Ref<rendo::MenuItem> popUpWithinView(const rendo::Ref<rendo::MenuItem>& menu, double x, double y,
                                            const rendo::Ref<rendo::RectControl>& control,
                                            std::int64_t itemIndex) {
    if (required(menu, "The menu is Nil.").Count() == 0)
        return nullptr;
    id positioning = itemIndex >= 0 ? nativeMenuItem(menu->Item(itemIndex)) : nil;
    const rendo::RectControl& shownIn = required(control, "The control is Nil.");
    // AppKit counts from the bottom left of the control's (unflipped) view.
    const Foundation::NSPoint location = Foundation::NSMakePoint(x, shownIn.Height() - y);
    const BOOL chosen =
        objc::send<BOOL>(nativeMenuOfChildren(*menu), "popUpMenuPositioningItem:atLocation:inView:"_sel,
                         positioning, location, objc::toId(shownIn.Handle()));
    return chosen ? popUpUsingThemeMenuItemFinder(menu) : nullptr;
}

rendo::Ref<rendo::MenuItem> popUpUsingThemeMenuItemFinder(const rendo::Ref<rendo::MenuItem>& menu) {
    id highlighted =
        objc::send<id>(nativeMenuOfChildren(required(menu, "The menu is Nil.")), "highlightedItem"_sel);
    for (std::int64_t index = 0; index < menu->Count(); ++index) {
        const rendo::Ref<rendo::MenuItem> child = menu->Item(index);
        if (nativeMenuItem(child) != highlighted)
            continue;
        return child->Count() != 0 ? popUpUsingThemeMenuItemFinder(child) : child;
    }
    return nullptr;
}

void selectViaTag(const rendo::Ref<rendo::PopupMenu>& popup, const rendo::Variant& value) {
    rendo::PopupMenu& rows = required(popup, "The pop-up menu is Nil.");
    for (std::int64_t row = 0; row < rows.ListCount(); ++row)
        if (rows.RowTag(row) == value) {
            rows.setListIndex(row);
            return;
        }
}

void setRowNSImage(const rendo::Ref<rendo::PopupMenu>& popup, std::int64_t row, id image) {
    id button = objc::toId(required(popup, "The pop-up menu is Nil.").Handle());
    if (id item = objc::send<id>(button, "itemAtIndex:"_sel, NSInteger(row)))
        objc::send<void>(item, "setImage:"_sel, image);
}

} // namespace KIVO
